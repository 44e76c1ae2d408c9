/*
 * Draws texts through a per-font cache of glyph runs, so a text that repeats is not shaped again
 * each time. A text passes through three states: unseen (drawn with drawText and stored as an
 * empty placeholder), seen again (shaped once with QTextLayout and marked done) and done (its runs
 * drawn directly). Texts with decoration lines or characters outside the plain range always go
 * through drawText.
 */
#include "platform/print/shaped_texts.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace print {

namespace {

// This is the limit of texts kept per font. When a font's table reaches it, the whole table is
// emptied and that font's cache starts over.
constexpr qsizetype kKept = 8192;

// Texts whose glyphs are laid out left to right as they come: others are drawn as text.
bool plain(const QFont& font, const QString& text)
{
    if (font.underline() || font.strikeOut() || font.overline())
        return false;
    // Control characters, and any code point from U+0590 on, send the text to drawText.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x0590; });
}

} // namespace

const ShapedTexts::Shaped* ShapedTexts::shaped(const QFont& font, const QString& text)
{
    // texts_ is looked up again only when the font changes, and fonts_ only grows here, so texts_
    // never points into storage that a rehash has moved.
    if (!texts_ || !(font == font_)) {
        font_ = font;
        texts_ = &fonts_[font.key()];
    }
    const auto known = texts_->find(text);
    // On first sight only a placeholder is stored, and null sends the caller to drawText.
    if (known == texts_->end()) {
        if (texts_->size() >= kKept)
            texts_->clear();
        texts_->insert(text, Shaped());
        return nullptr;
    }
    // A done entry is returned as it was shaped, even when the layout gave no line.
    if (known->done)
        return &*known;
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    known->done = true;
    if (line.isValid()) {
        known->runs = line.glyphRuns();
        known->ascent = line.ascent();
    }
    return &*known;
}

void ShapedTexts::draw(QPainter& painter, const QPointF& baseline, const QString& text)
{
    const Shaped* s = plain(painter.font(), text) ? shaped(painter.font(), text) : nullptr;
    if (!s) {
        painter.drawText(baseline, text);
        return;
    }
    for (const QGlyphRun& run : s->runs)
        painter.drawGlyphRun(QPointF(baseline.x(), baseline.y() - s->ascent), run);
}

} // namespace print
