#pragma once
#include <QString>

namespace runtime {
class Currency;
}

// How the document editors show amounts on screen.
namespace zentrafix {

// An amount under a number pattern such as "#,###,###.##", with the regional separators;
// a whole amount shows no bare decimal separator and zero shows as "0".
QString amountText(const runtime::Currency& value, const QString& pattern);
QString amountText(double value, const QString& pattern);

// The plain text of a number in the regional settings ("1234,5").
QString plainText(const runtime::Currency& value);
QString plainText(double value);

} // namespace zentrafix
