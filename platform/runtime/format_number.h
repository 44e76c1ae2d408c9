#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>

// Format for numbers: the old runtime's picture patterns, printed with the separators of the
// regional settings (QLocale(), Spanish by default: "." groups thousands, "," marks decimals).
//
//   runtime::Format(1234.5, u"###,###.##")     == "1.234,5"
//   runtime::Format(100.0, u"###,###.##")      == "100,"      (the separator always shows)
//   runtime::Format(0.0, u"###,###.##")        == ","
//   runtime::Format(0.17, u"#,##.00")          == ",17"
//   runtime::Format(7.0, u"000")               == "007"
//
// Pattern rules:
//   0   a digit, always shown (leading and trailing zeros)
//   #   a digit, shown only when significant: no zero before the decimal separator for a
//       value below 1, no trailing zeros after it
//   .   the decimal separator; printed whenever the pattern has one, even with no digit
//       after it
//   ,   between digit places: group thousands; right before the decimal point (or at the
//       end of the digits): divide by 1000
//   %   multiply by 100 and print "%"
//   \c and "text"   printed as they stand; any other character is printed as it stands
//   ;   sections: positive;negative;zero (an empty or missing section uses the first, and
//       the first one prints a "-" before a negative value)
// The value is rounded to the decimals of the pattern, an exact half away from zero
// (2.345 gives 2,35; a Double counts as its 15 significant digits). Digits beyond the
// places of the pattern are all printed. A value that rounds to zero prints no "-".
// An empty pattern gives CStr(value), and so does a NaN or infinite value; an invalid
// Currency gives an empty text.
namespace runtime {

class Currency;

QString Format(double value, QStringView pattern, const QLocale& locale = QLocale());
QString Format(const Currency& value, QStringView pattern, const QLocale& locale = QLocale());

} // namespace runtime
