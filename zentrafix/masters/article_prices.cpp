/*
 * Completes each net/VAT-inclusive price pair from the side the user types, taking the VAT rate as
 * a percentage.
 */
#include "zentrafix/masters/article_prices.h"

#include "zentrafix/core/typed_number.h"

#include "platform/runtime/regional_number.h"

namespace zentrafix {

void completePrices(std::array<QString, 6>& numero, bool vatIncludedTyped, const QString& vatRate)
{
    const std::optional<double> rate = runtime::CDbl(vatRate);
    if (!rate)
        return;
    // A rate of 21 gives 1.21: net 100 becomes 121, and inclusive 121 becomes net 100.
    const double factor = 1 + *rate / 100;
    for (int pair = 0; pair < 3; ++pair) {
        QString& net = numero[size_t(pair * 2)];
        QString& gross = numero[size_t(pair * 2 + 1)];
        const QString& typed = vatIncludedTyped ? gross : net;
        if (typed.trimmed().isEmpty()) {
            // A price emptied empties its pair: the file never keeps one price without the other.
            (vatIncludedTyped ? net : gross).clear();
            continue;
        }
        const std::optional<double> from = readNumber(typed, 0);
        // An unreadable typed price, or a factor of zero, leaves the pair as it was.
        if (!from || factor == 0)
            continue;
        (vatIncludedTyped ? net : gross) = runtime::CStr(vatIncludedTyped ? *from / factor : *from * factor);
    }
}

} // namespace zentrafix
