/*
 * Finds, cuts, checks and fills the line pattern of a page. findLinePatternBlock locates the
 * bracketed block, and replaced keeps that position correct while other parts of the page are
 * substituted. cutLinePattern removes the block and yields the text between its brackets.
 * buildDocumentLine fills the five column slots of that pattern once per document line.
 * checkLinePattern tells beforehand whether the pattern has any slot and whether every marker
 * carries its blanks.
 */
#include "zentrafix/printing/line_pattern.h"

#include "zentrafix/printing/template_document.h"
#include "zentrafix/printing/text_columns.h"

namespace zentrafix {
namespace {

// Each width includes the four-character marker; for example, "/UN/" plus 2 blanks makes a 6-wide
// quantity slot. Texts align left and amounts align right.
const ColumnSlot kSlots[kColumnSlotCount] = {
    {u"/CA/", 18, ColumnAlign::Left},  {u"/CO/", 50, ColumnAlign::Left},  {u"/UN/", 6, ColumnAlign::Right},
    {u"/NE/", 10, ColumnAlign::Right}, {u"/TO/", 10, ColumnAlign::Right},
};

QString columnValue(int column, const DocumentLine& line)
{
    switch (column) {
    case 0: return line.CODIGO.value_or(QString());
    case 1: return line.DESCRIPCION.value_or(QString());
    case 2: return formatAmount(line.CANTIDAD, u"###.##");
    case 3: return formatAmount(line.NETO, kPaperMoney);
    case 4: return formatAmount(line.PT, kPaperMoney);
    default: return {};
    }
}

} // namespace

void LinePatternBlock::replaced(qsizetype at, qsizetype oldLength, qsizetype newLength)
{
    if (!found())
        return;
    const qsizetype delta = newLength - oldLength;
    // A replacement wholly before the block shifts its start, and one wholly inside changes its
    // length; any other leaves the block alone. For example, a block at 10 of length 6, with 4
    // characters at 2 replaced by 7, moves to start 13.
    if (at + oldLength <= start)
        start += delta;
    else if (at >= start && at + oldLength <= start + length)
        length += delta;
}

LinePatternBlock findLinePatternBlock(const QString& page)
{
    LinePatternBlock block;
    block.start = page.indexOf(u'[');
    if (block.start < 0)
        return block;
    const qsizetype close = page.indexOf(u']', block.start + 1);
    block.closed = close >= 0;
    // An unclosed "[" takes the rest of the page as its block.
    block.length = (block.closed ? close + 1 : page.size()) - block.start;
    return block;
}

QString cutLinePattern(QString& page, const LinePatternBlock& block)
{
    if (!block.found())
        return {};
    const QString text = page.mid(block.start, block.length);
    page.remove(block.start, block.length);
    // The first and last characters are dropped, so an unclosed block loses the page's last
    // character in place of a "]". A block shorter than 2, such as a lone "[" at the end, gives an
    // empty pattern.
    return text.size() >= 2 ? text.mid(1, text.size() - 2) : QString();
}

// For example, "/CO/" with width 50 gives the marker followed by 46 blanks.
QString ColumnSlot::slotText() const { return marker.toString() + QString(width - marker.size(), u' '); }

const ColumnSlot* columnSlots() { return kSlots; }

PatternFault checkLinePattern(const QString& pattern, QString* marker)
{
    bool any = false;
    for (const ColumnSlot& slot : kSlots) {
        const QString full = slot.slotText();
        // Every marker of this column must carry its blanks; one that does not would print.
        for (qsizetype at = pattern.indexOf(slot.marker); at >= 0; at = pattern.indexOf(slot.marker, at + 1)) {
            if (QStringView(pattern).mid(at).startsWith(full)) {
                any = true;
            } else {
                if (marker)
                    *marker = slot.marker.toString();
                return PatternFault::IncompleteColumn;
            }
        }
    }
    // None needs at least one complete slot; a pattern with no marker at all gives NoColumns.
    return any ? PatternFault::None : PatternFault::NoColumns;
}

QString buildDocumentLine(const QString& pattern, const DocumentLine& line)
{
    QString built = pattern;
    for (int column = 0; column < kColumnSlotCount; ++column) {
        const ColumnSlot& slot = kSlots[column];
        const QString full = slot.slotText();
        const qsizetype at = built.indexOf(full);
        if (at < 0)
            continue;
        const QString value = columnValue(column, line);
        // Replacing in place moves later text, but each column searches the built text afresh, so
        // later slots are still found.
        built.replace(at, full.size(),
                      slot.align == ColumnAlign::Left ? padRight(value, slot.width) : padLeft(value, slot.width));
    }
    return built;
}

} // namespace zentrafix
