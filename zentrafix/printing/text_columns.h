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

QString padRight(const QString& text, int width);  // the text, then blanks
QString padLeft(const QString& text, int width);   // blanks, then the text

// How the printouts show money: grouped, always two decimals, zero as "0,00".
inline constexpr QStringView kPaperMoney = u"###,##0.00";

// An amount under a number pattern with the regional separators; empty for no value. A "#"
// shows a digit only where it is significant, so a whole amount shows no bare decimal
// separator and zero shows as "0" ("2", "2,5", "1.234"); "0" places always show.
QString formatAmount(const std::optional<double>& value, QStringView pattern);
QString formatAmount(const std::optional<runtime::Currency>& value, QStringView pattern);

// A font size as the settings and template rows hold it ("10", "9,75" or "9.75");
// nullopt when the text is not a number.
std::optional<double> fontSizeFromText(const QString& text);

} // namespace zentrafix
