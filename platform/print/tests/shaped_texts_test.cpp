#include "platform/print/drawing_font.h"
#include "platform/print/font_fallback.h"
#include "platform/print/painting.h"
#include "platform/print/shaped_texts.h"
#include "platform/print/surface.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace print;

namespace {

struct Caso {
    const char* text;
    bool bold;
    bool italic;
    bool underline;
};

// Texts of a listing and a few that are drawn as text all the same: a right-to-left
// script, a sign beyond the plain scripts, an underlined font.
const Caso kCasos[] = {
    {"M000123", false, false, false},       {"1.234.567,89", false, false, false},
    {"Página 3 de 17", false, true, false}, {"office fifty flows", false, false, false},
    {"Totales", true, false, false},        {"Ελληνικά Кириллица", false, false, false},
    {"שלום עולם", false, false, false},     {"a → b", false, false, false},
    {"subrayado", false, false, true},      {"", false, false, false},
};

// A document drawn with the painter's text drawing, or with texts shaped once: each text
// three times (seen, shaped, drawn from its shapes), then at places that are no whole
// twips, each after a coloured rule.
QByteArray document(const QString& path, ShapedTexts* shaped)
{
    {
        QPdfWriter writer(path);
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("prueba"));
        QPainter painter(&writer);
        double y = 200;
        for (int vuelta = 0; vuelta < 3; ++vuelta)
            for (const Caso& c : kCasos) {
                TextLine line;
                line.font.name = QStringLiteral("Arial");
                line.font.size = 8;
                line.font.bold = c.bold;
                line.font.italic = c.italic;
                line.font.underline = c.underline;
                line.family = chooseFont(line.font.name).family;
                const QFont font = drawingFont(line.font, line.family, false);
                line.ascent = QFontMetricsF(font).ascent();
                line.x = 300 + vuelta * 1000.37;
                line.y = y + vuelta * 0.29;
                line.text = QString::fromUtf8(c.text);
                if (!line.text.isEmpty())
                    line.segments.push_back({line.x, line.text});
                // a rule in colour before it, as listings draw: the text still comes in black
                painting::line(painter, 0, line.y, 200, line.y, 15, QColor(0x1f, 0x3a, 0x68));
                painting::text(painter, line, shaped);
                y += 200;
            }
    }
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // the one thing that tells the two files apart otherwise
    const qsizetype date = bytes.indexOf("/CreationDate (");
    if (date >= 0)
        bytes.remove(date, bytes.indexOf(')', date) + 1 - date);
    return bytes;
}

} // namespace

// Shaped once and drawn from there, texts reach the file exactly as the painter's own text
// drawing puts them: the same glyphs, fonts and places, byte for byte.
TEST(ShapedTexts, DrawTheSameDocumentAsThePaintersText)
{
    QTemporaryDir dir;
    ShapedTexts shaped;
    const QByteArray plain = document(dir.filePath(QStringLiteral("texto.pdf")), nullptr);
    const QByteArray fromShapes = document(dir.filePath(QStringLiteral("formas.pdf")), &shaped);
    ASSERT_GT(plain.size(), 1000);
    EXPECT_EQ(plain.size(), fromShapes.size());
    EXPECT_TRUE(plain == fromShapes);
}
