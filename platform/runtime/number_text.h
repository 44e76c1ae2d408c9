#pragma once
#include <QLocale>
#include <QStringView>
#include <optional>
#include <string>

// Internal to platform/runtime: the two ways the old runtime read a number from text.
namespace runtime::detail {

// A number as read: mantissa digits (integer part first, `intCount` of them) and a decimal
// exponent; or a whole number given in hexadecimal or octal.
struct NumberText {
    bool negative = false;
    std::string mantissa;
    int intCount = 0;
    long exponent = 0;
    bool isWhole = false; // read from &H / &O
    qint64 whole = 0;
    bool overflow = false; // &H / &O digits beyond 32 bits
};

// The leading-number rule of Val: blanks, tabs and line feeds anywhere are skipped; an
// optional sign, digits, one '.', an exponent (E or D); or &H / &O digits. Reading stops
// at the first character that cannot continue the number; no number reads as 0.
NumberText readLeadingNumber(QStringView text);

// The whole text as a number written with the locale's separators: blanks around it,
// an optional sign, digits with group separators between them, one decimal separator,
// an optional exponent (E or D); or &H / &O digits. nullopt when it is not such a number.
std::optional<NumberText> readRegionalNumber(QStringView text, const QLocale& locale);

// The value; +-infinity when beyond the range of double.
double toDouble(const NumberText& n);

} // namespace runtime::detail
