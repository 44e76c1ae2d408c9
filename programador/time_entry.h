#pragma once
#include <QString>
#include <optional>

namespace programador {

// The leading number of a text, as the hour and minute boxes read it when they lose the
// focus: blanks are ignored, then an optional sign, digits and a decimal part count; a
// text without a number reads 0.
double leadingNumber(const QString& text);

// The value of an hour or minute entry that can be armed: digits only (blanks around
// them allowed) and no more than max. Nothing otherwise.
std::optional<int> wholeEntry(const QString& text, int max);

} // namespace programador
