/*
 * Converts database values for the money books, where each helper maps Null to nullopt, and builds
 * the yyyymmdd day number that FECHAREAL holds.
 */
#include "zentrafix/ledger/ledger_values.h"

#include "platform/db/value.h"

namespace zentrafix {

// Month and day each fit two digits, so these numbers order as the days do.
qint64 dayNumber(const QDate& date) { return qint64(date.year()) * 10000 + date.month() * 100 + date.day(); }

namespace ledger {

std::optional<qint64> whole(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt64();
}

std::optional<QString> text(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<runtime::Currency> money(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 raw = value.toCurrencyScaled(&ok);
    // A value that cannot be read as scaled currency counts as missing, not as zero.
    if (!ok)
        return std::nullopt;
    return runtime::Currency::fromRaw(raw);
}

} // namespace ledger

} // namespace zentrafix
