/*
 * Tests how a requested font name is sorted into a kind and matched to an installed family,
 * against hand-built catalogs and against the running system's fonts. chooseFont takes a name and
 * an optional catalog, and its FontChoice gives the family drawn, whether italic stands in for a
 * script face, and whether a substitute was taken. The last test checks the printer font list and
 * which sizes fontSizeTaken accepts.
 */
#include "platform/print/font_fallback.h"
#include "platform/print/printer_fonts.h"
#include "platform/print/recording_surface.h"

#include <QFontInfo>
#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Builds a catalog from family names; fixed lists the families that are fixed pitch, and the
// monospace cases depend on it.
FontCatalog catalogOf(QStringList families, QStringList fixed = {})
{
    FontCatalog c;
    c.families = std::move(families);
    c.fixedPitch = std::move(fixed);
    return c;
}

} // namespace

TEST(FontFallback, KindsOfNames)
{
    // The test expects a kind from a word in the name as well as from known names: Some Mono is
    // monospace by its last word, and Wingdings matches no kind.
    const std::pair<const char*, FontKind> cases[] = {
        {"Courier New", FontKind::Monospace},
        {"Lucida Console", FontKind::Monospace},
        {"Some Mono", FontKind::Monospace},
        {"Mistral", FontKind::Script},
        {"Brush Script MT", FontKind::Script},
        {"Times New Roman", FontKind::Serif},
        {"Book Antiqua", FontKind::Serif},
        {"Arial", FontKind::Sans},
        {"Ariel", FontKind::Sans},
        {"MS Sans Serif", FontKind::Sans},
        {"Wingdings", FontKind::Unknown},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(kindOfFontName(QString::fromLatin1(name)), kind) << name;
}

TEST(FontFallback, ChoosesACloseInstalledFamily)
{
    const FontCatalog plain = catalogOf({"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Odd Fixed"},
                                        {"DejaVu Sans Mono", "Odd Fixed"});
    struct Case {
        const char* name;
        const FontCatalog* catalog;
        const char* family;
        bool italic;
        bool substitute;
    };
    const FontCatalog withScript = catalogOf({"DejaVu Sans", "DejaVu Serif", "URW Chancery L"});
    const FontCatalog withScriptWord = catalogOf({"DejaVu Serif", "Fancy Script Pro"});
    const FontCatalog metric = catalogOf({"Liberation Mono", "Liberation Sans", "Liberation Serif", "DejaVu Sans Mono"},
                                         {"Liberation Mono", "DejaVu Sans Mono"});
    const FontCatalog oddMonoOnly = catalogOf({"DejaVu Sans", "Odd Fixed"}, {"Odd Fixed"});
    const FontCatalog urw = catalogOf({"Nimbus Roman", "P052", "C059", "Z003"});
    // An exact match ignores case and gives the catalog's spelling with no substitute. Courier New
    // prefers Liberation Mono when both monospace families are present. Mistral with no script
    // family falls back to a serif in italic. Wingdings, of unknown kind, gets the sans family.
    const Case cases[] = {
        {"DejaVu Serif", &plain, "DejaVu Serif", false, false},
        {"dejavu sans mono", &plain, "DejaVu Sans Mono", false, false},
        {"Courier New", &plain, "DejaVu Sans Mono", false, true},
        {"Courier New", &metric, "Liberation Mono", false, true},
        {"Lucida Console", &oddMonoOnly, "Odd Fixed", false, true},
        {"Mistral", &plain, "DejaVu Serif", true, true},
        {"Mistral", &withScript, "URW Chancery L", false, true},
        {"Mistral", &withScriptWord, "Fancy Script Pro", false, true},
        {"Mistral", &urw, "Z003", false, true},
        {"Times New Roman", &metric, "Liberation Serif", false, true},
        {"Arial", &metric, "Liberation Sans", false, true},
        {"Ariel", &plain, "DejaVu Sans", false, true},
        {"Book Antiqua", &urw, "P052", false, true},
        {"Wingdings", &plain, "DejaVu Sans", false, true},
    };
    for (const auto& c : cases) {
        const FontChoice choice = chooseFont(QString::fromLatin1(c.name), *c.catalog);
        EXPECT_EQ(choice.family, QString::fromLatin1(c.family)) << c.name;
        EXPECT_EQ(choice.italic, c.italic) << c.name;
        EXPECT_EQ(choice.substitute, c.substitute) << c.name;
    }
}

TEST(FontFallback, OnThisSystemListingsGetAFixedPitchFont)
{
    // Without a catalog the system's installed fonts are used, so the family only has to be fixed
    // pitch, whatever its name.
    const FontChoice choice = chooseFont(QStringLiteral("Courier New"));
    ASSERT_FALSE(choice.family.isEmpty());
    EXPECT_TRUE(QFontInfo(QFont(choice.family)).fixedPitch()) << choice.family.toStdString();

    RecordingSurface s;
    // The surface keeps the requested name in fontName, while fontFamily holds the installed
    // family actually drawn.
    s.setFontName(QStringLiteral("Mistral"));
    EXPECT_EQ(s.fontName(), QStringLiteral("Mistral"));
    EXPECT_FALSE(s.fontFamily().isEmpty());
    EXPECT_TRUE(printerFonts().contains(s.fontFamily(), Qt::CaseInsensitive));
    if (!printerFonts().contains(QStringLiteral("Mistral"), Qt::CaseInsensitive)) {
        EXPECT_NE(s.fontFamily(), QStringLiteral("Mistral"));
        // A serif italic stands in when no script family is installed; the italic is drawn
        // but not reported as set.
        EXPECT_EQ(s.qfont().italic(), chooseFont(QStringLiteral("Mistral")).italic);
        EXPECT_FALSE(s.fontItalic());
    }
}

TEST(PrinterFonts, FontListAndTheSizesTaken)
{
    const QStringList fonts = printerFonts();
    ASSERT_FALSE(fonts.isEmpty());
    // No listed family may carry a bracketed suffix, and none may appear twice.
    for (const QString& f : fonts)
        EXPECT_FALSE(f.contains(u'[')) << f.toStdString();
    QStringList unique = fonts;
    EXPECT_EQ(unique.removeDuplicates(), 0);

    const std::vector<double> sizes = printerFontSizes(fonts.first());
    ASSERT_EQ(sizes.size(), 30u);
    for (double s : sizes)
        EXPECT_GT(s, 0);

    // A size is kept or moved to a nearby offered size, e.g. 12.04 becomes 12.05; zero, negatives
    // and anything past kMaxFontSize give 0.
    EXPECT_EQ(fontSizeTaken(QStringLiteral("Arial"), 9.75), 9.75);
    EXPECT_EQ(fontSizeTaken(QStringLiteral("Arial"), 12.04), 12.05);
    EXPECT_EQ(fontSizeTaken(QStringLiteral("Arial"), 0), 0);
    EXPECT_EQ(fontSizeTaken(QStringLiteral("Arial"), -1), 0);
    EXPECT_EQ(fontSizeTaken(QStringLiteral("Arial"), kMaxFontSize + 1), 0);
}
