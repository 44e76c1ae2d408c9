#pragma once
#include <QString>

class QLineEdit;

namespace sentrova {

// The range of a numeric box and the texts that stand in for a number outside it.
struct NumberRange {
    QString empty; // for an empty text or one that is not a number
    double low;
    QString belowLow;
    double high;
    QString aboveHigh;
};

// The text a box is left with when the focus leaves it: a number is the text as a whole
// number; the tests for not a number, below and above run in turn on the text left before.
QString checkRange(const QString& text, const NumberRange& range);

// Makes the box take only digits and backspace from the keyboard and repair its text by
// checkRange when the focus leaves it.
void makeNumberBox(QLineEdit* box, const NumberRange& range);

} // namespace sentrova
