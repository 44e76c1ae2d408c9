#pragma once
#include <QtGlobal>
#include <optional>

// Conversion to whole numbers as the old runtime did it: to the nearest whole number, an
// exact half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), and an overflow
// error where the result does not fit; here nullopt stands for that error.
//
//   if (auto dni = runtime::CLng(runtime::Val(text))) control.setDNI(*dni);
//   else { /* does not fit a 32-bit integer: leave the box as typed */ }
namespace runtime {

class Currency;

// Nearest whole number, halves to even; NaN and infinities stay as they are.
double roundHalfEven(double value);

std::optional<qint32> CLng(double value);          // -2147483648 .. 2147483647
std::optional<qint16> CInt(double value);          // -32768 .. 32767
std::optional<qint32> CLng(const Currency& value); // exact, halves to even
std::optional<qint16> CInt(const Currency& value);

} // namespace runtime
