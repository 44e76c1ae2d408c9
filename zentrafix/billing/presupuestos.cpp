/*
 * Budget editor whose New starts from a workshop ticket. The chosen ENTRADAS row gives the client,
 * appliance, serial number and ticket key, and the client's CLIENTES row adds its discount and
 * tariff.
 */
#include "zentrafix/billing/presupuestos.h"

#include "zentrafix/core/program.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"

namespace zentrafix {

PRESUPUESTOS::PRESUPUESTOS(QWidget* parent) : DocumentEditor(EditorKind::Budget, parent) {}

std::optional<NewCounterparty> PRESUPUESTOS::chooseCounterparty()
{
    const auto picked = Picker::choose(PickerId::BUSCAENTRADAS, this);
    if (!picked)
        return std::nullopt;
    NewCounterparty party;
    db::Database& datos = Program::instance().datos();
    db::Recordset tickets
        = datos.openRecordset(QStringLiteral("ENTRADAS"), db::eq(QStringLiteral("NUMEROREAL"), picked->key));
    // An unknown ticket still returns a party, with every field left at its default.
    if (tickets.recordCount() == 0)
        return party;
    tickets.moveFirst();
    party.name = tickets.value(QStringLiteral("CLIENTE")).toString();
    party.APARATO = tickets.value(QStringLiteral("APARATO")).toString();
    party.NUMEROSERIE = tickets.value(QStringLiteral("NUMEROSERIE")).toString();
    party.ticketKey = tickets.value(QStringLiteral("NUMEROREAL")).toInt64();
    db::Recordset clients
        = datos.openRecordset(QStringLiteral("CLIENTES"), db::eq(QStringLiteral("CLIENTE"), party.name));
    if (clients.recordCount() > 0) {
        clients.moveFirst();
        // A null DESCUENTO leaves the party's discount at its default.
        if (const db::Value d = clients.value(QStringLiteral("DESCUENTO")); !d.isNull())
            party.discount = d.toDouble();
        party.tariff = tariffOf(clients.value(QStringLiteral("TARIFA")));
    }
    return party;
}

} // namespace zentrafix
