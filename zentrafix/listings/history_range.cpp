/*
 * Builds the filters of a client's history from a client and two month boxes. monthOf reads a box
 * as a month, and historyFilters adds the client condition and the FECHAREAL bounds from it.
 */
#include "zentrafix/listings/history_range.h"

namespace zentrafix {

std::optional<QDate> monthOf(const QString& text)
{
    // "01/" is put in front of the trimmed text, so "03/2001" parses as 1 March 2001. Any text
    // that is not mm/yyyy gives an invalid date.
    const QDate d = QDate::fromString(QStringLiteral("01/") + text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::vector<db::Condition> historyFilters(const QString& client, bool allClients, const QString& fromMonth,
                                          const QString& toMonth)
{
    std::vector<db::Condition> out;
    if (!allClients)
        out.push_back(db::eq(QStringLiteral("CLIENTE"), client));
    if (const auto from = monthOf(fromMonth))
        out.push_back(db::ge(QStringLiteral("FECHAREAL"), from->year() * 10000 + from->month() * 100 + 1));
    if (const auto to = monthOf(toMonth))
        out.push_back(db::le(QStringLiteral("FECHAREAL"), to->year() * 10000 + to->month() * 100 + 31));
    return out;
}

} // namespace zentrafix
