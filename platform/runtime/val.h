#pragma once
#include <QString>
#include <QStringView>

// The old runtime's locale-free number text: Val reads the number a text begins with and
// Str writes a number back, both with '.' as the decimal point whatever the regional
// settings. Use them where the programs read typed numbers by the leading-number rule
// (Val("12abc") == 12, Val("1,5") == 1) or store numbers as plain text.
//
//   double v = runtime::Val(box->text());
//   if (!std::isfinite(v)) { /* beyond the range of double: refuse it */ }
//   QString t = runtime::Str(v).trimmed();   // "166.386", ".5", "1E+20"
namespace runtime {

// The number the text begins with. Blanks, tabs and line feeds anywhere are skipped; then an
// optional sign, digits, one '.', and an optional exponent (E or D, optional sign, digits);
// reading stops at the first other character. "&H" and "&O" read a hexadecimal or octal
// whole number (up to four hex digits a 16-bit integer, so Val("&HFFFF") == -1; a
// trailing '&' or more digits a 32-bit one). No number reads as 0. A number beyond the
// range of double (or &H/&O beyond 32 bits) gives +-infinity, where the old runtime
// stopped with an overflow error.
double Val(QStringView text);

// The number as text with 15 significant digits, '.' as decimal point, a leading blank for
// a number that is not negative, no zero before the point below 1 and exponent form below
// 1E-4 and from 1E+15 up: Str(5) == " 5", Str(-0.5) == "-.5", Str(1e20) == " 1E+20".
QString Str(double value);

} // namespace runtime
