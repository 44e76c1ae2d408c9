#pragma once
#include <QString>
#include <QStringView>
#include <optional>

namespace runtime {
class Currency;
}

// Fixed-width columns of the plain-text printouts: a value padded with blanks to its
// column. A value longer than the column is kept whole and pushes what follows it.
namespace zentrafix {

QString padRight(const QString& text, int width); // the text, then blanks
QString padLeft(const QString& text, int width);  // blanks, then the text

// How the printouts show money: grouped, always two decimals, zero as "0,00".
inline constexpr QStringView kPaperMoney = u"###,##0.00";

// How amounts show, on screen and on paper alike: under a number pattern (its grouping and
// decimal places), with the regional separators; empty for no value. There is a digit before
// the decimal separator and never a separator without a digit after it. Money (a Currency)
// always shows two decimals ("1.234,50", "0,01", "0,00"); a number (a quantity, a rate)
// shows only its significant decimals ("2", "2,5", "0,25", "0").
QString formatAmount(const std::optional<double>& value, QStringView pattern);
QString formatAmount(const std::optional<runtime::Currency>& value, QStringView pattern);

// A font size as the settings and template rows hold it ("10", "9,75" or "9.75");
// nullopt when the text is not a number.
std::optional<double> fontSizeFromText(const QString& text);

} // namespace zentrafix
