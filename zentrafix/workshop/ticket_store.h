#pragma once
#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace zentrafix {

// The owner's details of a ticket, for the client added when the name is new.
struct TicketOwner {
    QString CLIENTE, DIRECCION, CP, POBLACION, DNI, TELEFONOS;
};

// Stores the ticket pending on `tickets` (added or edited) in one transaction with what goes
// with it; `writeRow` stores the boxes into the row with the key given (and updates it):
// - a new ticket takes its key: the key shown, or the next free one when the counter moved
//   past it meanwhile; NUMEROREAL becomes that key and NUMEROENTRADA the number shown + 1
//   (when the number is a number); neither counter ever moves back, and an edited ticket
//   leaves both alone;
// - the owner is added to CLIENTES when no client has that name (an empty name adds none);
// - FECHAREAL is the entry date as the number yyyymmdd.
// Everything lands or nothing does; throws db::Error. Returns the ticket's key.
qint64 storeTicket(db::Database& datos, db::Recordset& tickets, bool isNew, const QString& numberShown,
                   const TicketOwner& owner, QDate date, const std::function<void(qint64 key)>& writeRow);

} // namespace zentrafix
