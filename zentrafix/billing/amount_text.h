#pragma once
#include <QString>

namespace runtime {
class Currency;
}

// How the document editors show amounts on screen.
namespace zentrafix {

// An amount under a number pattern such as "#,###,###.##", as formatAmount shows it: money
// with its two decimals ("90,00", "0,00"), a quantity with its significant ones ("2", "2,5").
QString amountText(const runtime::Currency& value, const QString& pattern);
QString amountText(double value, const QString& pattern);

// The plain text of a number in the regional settings ("1234,5").
QString plainText(const runtime::Currency& value);
QString plainText(double value);

} // namespace zentrafix
