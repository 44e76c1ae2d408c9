/*
 * Saves a pending ticket inside one transaction. A new ticket first takes its key and advances the
 * CONFIGURACION counters, an unknown owner is added to CLIENTES, and FECHAREAL is set. The
 * caller's writeRow then fills the row under the chosen key. The transaction commits only after
 * all of this, so a db::Error thrown at any step skips the commit.
 */
#include "zentrafix/workshop/ticket_store.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/runtime/regional_number.h"

#include <algorithm>
#include <cmath>

namespace zentrafix {

qint64 storeTicket(db::Database& datos, db::Recordset& tickets, bool isNew, const QString& numberShown,
                   const TicketOwner& owner, QDate date, const std::function<void(qint64 key)>& writeRow)
{
    db::Transaction transaction(datos);
    qint64 key = tickets.value(QStringLiteral("NUMEROREAL")).toInt64();
    if (isNew) {
        db::Recordset config = datos.openRecordset(QStringLiteral("CONFIGURACION"));
        // With no configuration row there is no counter to read, so storing stops here.
        if (config.recordCount() == 0)
            db::raise(db::NoCurrentRecord);
        config.moveFirst();
        const qint64 last = config.value(QStringLiteral("NUMEROREAL")).toInt64();
        // If the shown key is 120 but the counter already reached 124, the ticket gets 125.
        key = std::max(key, last + 1);
        config.edit();
        config.setValue(QStringLiteral("NUMEROREAL"), key);
        if (const auto number = runtime::CDbl(numberShown)) {
            // A shown number of 57 gives 58, which is kept only if the stored counter is lower.
            const qint64 next = qint64(std::llround(*number)) + 1;
            const qint64 stored = config.value(QStringLiteral("NUMEROENTRADA")).toInt64();
            config.setValue(QStringLiteral("NUMEROENTRADA"), std::max(stored, next));
        }
        config.update();
        tickets.setValue(QStringLiteral("NUMEROREAL"), key);
    }

    if (!owner.CLIENTE.isEmpty()) {
        db::Recordset clients
            = datos.openRecordset(QStringLiteral("CLIENTES"), db::eq(QStringLiteral("CLIENTE"), owner.CLIENTE));
        if (clients.recordCount() == 0) {
            clients.addNew();
            const std::pair<const char*, const QString*> fields[]
                = {{"CLIENTE", &owner.CLIENTE}, {"DIRECCION", &owner.DIRECCION},
                   {"CP", &owner.CP},           {"POBLACION", &owner.POBLACION},
                   {"DNI", &owner.DNI},         {"TELEFONOS", &owner.TELEFONOS}};
            // Empty fields are left unset on the new client row.
            for (const auto& [field, value] : fields)
                if (!value->isEmpty())
                    clients.setValue(QString::fromLatin1(field), *value);
            clients.update();
        }
    }

    tickets.setValue(QStringLiteral("FECHAREAL"),
                     date.isValid() ? db::Value(date.year() * 10000 + date.month() * 100 + date.day()) : db::Value());
    writeRow(key);
    // writeRow may already have updated the row, so it is updated again only if it is still being
    // edited.
    if (tickets.editMode() != db::EditMode::None)
        tickets.update();
    transaction.commit();
    return key;
}

} // namespace zentrafix
