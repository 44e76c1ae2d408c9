/*
 * Builds the selection of PAGADAS rows for the account extract. extractFilters gives an optional
 * client condition plus two FECHAREAL bounds. extractRecordset joins these conditions with && and
 * opens the table sorted by FECHAREAL.
 */
#include "zentrafix/ledger/extracto.h"

#include "zentrafix/ledger/ledger_values.h"
#include "zentrafix/ledger/pagos.h"

#include "platform/db/database.h"
#include "platform/runtime/date_text.h"

namespace zentrafix {

QString ExtractSelection::allClients() { return QStringLiteral("-TODOS-"); }

std::vector<db::Condition> extractFilters(const ExtractSelection& selection)
{
    std::vector<db::Condition> out;
    if (selection.client)
        out.push_back(clientRows(*selection.client));
    // Both bounds are inclusive. When first is later than last, no row can match.
    out.push_back(db::ge(QStringLiteral("FECHAREAL"), dayNumber(selection.first)));
    out.push_back(db::le(QStringLiteral("FECHAREAL"), dayNumber(selection.last)));
    return out;
}

QString extractOrder() { return QStringLiteral("FECHAREAL"); }

db::Recordset extractRecordset(db::Database& database, const ExtractSelection& selection)
{
    db::Condition where;
    for (const db::Condition& c : extractFilters(selection))
        where = where && c;
    return database.openRecordset(QStringLiteral("PAGADAS"), where, {db::Sort{extractOrder()}});
}

std::optional<QDate> extractDate(const QString& box)
{
    const QString text = box.trimmed();
    // A blank or all-space box gives nullopt without trying to parse it.
    if (text.isEmpty())
        return std::nullopt;
    return runtime::CDate(text);
}

} // namespace zentrafix
