#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

// Numbers as the user writes and reads them, with the separators of the regional settings
// (QLocale(), Spanish by default: "1.234,5"). Use CDbl/IsNumeric for text typed in a
// program that follows the regional settings, CStr to show a number without a pattern.
//
//   if (auto v = runtime::CDbl(cell))  sum += *v;         // "15,5" -> 15.5
//   label->setText(runtime::CStr(avg, runtime::Precision::Single));   // "10,33333"
namespace runtime {

// The whole text read as a number: blanks around it, an optional sign, digits with the
// group separator between digits (anywhere in the integer part, as the old runtime
// accepted it: "1.2.3" is 123 in Spanish), one decimal separator, an optional exponent
// (E or D); or "&H"/"&O" digits as Val reads them. nullopt when the text is not such a
// number (empty, "85%", "Abs.") or it lies beyond the range of double.
std::optional<double> CDbl(QStringView text, const QLocale& locale = QLocale());
bool IsNumeric(QStringView text, const QLocale& locale = QLocale());

enum class Precision { Single, Double }; // 7 or 15 significant digits

// The default text of a number in the regional settings: the significant digits of its
// precision (a Single value is rounded to single precision first), no trailing zeros, no
// grouping, a zero before the decimal separator below 1, exponent form below 1E-4 and
// from 1E+7 (Single) or 1E+15 (Double) up: CStr(0.5) == "0,5", CStr(1e15) == "1E+15".
QString CStr(double value, Precision precision = Precision::Double, const QLocale& locale = QLocale());

} // namespace runtime
