#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPainter;

namespace print {

// Texts shaped once and drawn again as glyphs: a long listing repeats most of its texts
// (names, amounts, dates), and shaping them at each drawing is much of a document's time.
// The glyphs and their places are those the painter's own text drawing gives.
class ShapedTexts {
public:
    // Draws `text` with the painter's font and pen, the left end of its baseline at
    // `baseline`.
    void draw(QPainter& painter, const QPointF& baseline, const QString& text);

private:
    struct Shaped {
        bool done = false; // a text seen once is only drawn: many never come again
        QList<QGlyphRun> runs;
        double ascent = 0; // of the line the runs were laid out in
    };
    // The text's glyphs once it has been seen before; null the first time.
    const Shaped* shaped(const QFont& font, const QString& text);

    QFont font_;
    QHash<QString, Shaped>* texts_ = nullptr;      // in font_
    QHash<QString, QHash<QString, Shaped>> fonts_; // by font key
};

} // namespace print
