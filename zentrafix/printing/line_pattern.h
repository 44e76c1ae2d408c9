#pragma once
#include <QString>
#include <QStringView>

// The line pattern and the slots of FORMATO_IMPRESO.
//
// Line pattern: the text from the first "[" to the first "]" after it. The block is cut
// out of the page and what stood between the brackets is the pattern of one printed
// document line (it may span several text lines).
//
// Column slots, inside the pattern: a column marker followed by blanks, which together
// make up the column's width; a slot is only recognised with all its blanks.
//
// Line slots: the marker "/LX/" where one document line goes.
namespace zentrafix {

struct DocumentLine;

inline constexpr QStringView kLineSlot = u"/LX/";

// Where the line-pattern block lies in a page text.
struct LinePatternBlock {
    qsizetype start = -1; // the "["
    qsizetype length = 0; // up to and including the "]" (to the end of the text when unclosed)
    bool closed = false;

    bool found() const { return start >= 0; }
    // Keeps the block in step with a replacement of oldLength characters at `at`.
    void replaced(qsizetype at, qsizetype oldLength, qsizetype newLength);
};

LinePatternBlock findLinePatternBlock(const QString& page);

// Deletes the block from the page and returns the pattern: the block without its first
// and last character. No block gives an empty pattern and leaves the page as it is.
QString cutLinePattern(QString& page, const LinePatternBlock& block);

enum class ColumnAlign { Left, Right };

struct ColumnSlot {
    QStringView marker; // "/CA/"
    int width;          // marker and blanks
    ColumnAlign align;
    QString slotText() const; // the marker followed by its blanks
};

// The five column slots, in the order the engine fills them: article code, description,
// quantity, net unit price, line total.
const ColumnSlot* columnSlots();
inline constexpr int kColumnSlotCount = 5;

// What is wrong with a line pattern, if anything.
enum class PatternFault {
    None,
    NoColumns,        // no column slot at all: the document's lines would print nothing
    IncompleteColumn, // a column marker without all its blanks: it would print as typed
};
PatternFault checkLinePattern(const QString& pattern, QString* marker = nullptr);

// One printed document line: the pattern with each column slot's first occurrence
// replaced by the line's value, formatted and padded to the slot's width. A missing slot
// leaves its column out; an empty field gives blanks; a longer value is inserted whole.
QString buildDocumentLine(const QString& pattern, const DocumentLine& line);

} // namespace zentrafix
