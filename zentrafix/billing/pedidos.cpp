/*
 * Supplier-order editor. On New, the supplier chosen in buscaproveedores is looked up in
 * PROVEEDORES by NOMBRE_COMERCIAL, and that name becomes the order's counterparty.
 */
#include "zentrafix/billing/pedidos.h"

#include "zentrafix/core/program.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"

namespace zentrafix {

PEDIDOS::PEDIDOS(QWidget* parent) : DocumentEditor(EditorKind::Order, parent) {}

std::optional<NewCounterparty> PEDIDOS::chooseCounterparty()
{
    const auto picked = Picker::choose(PickerId::buscaproveedores, this);
    // Cancelling the picker cancels New. A supplier that is not found yields a party with no name.
    if (!picked)
        return std::nullopt;
    NewCounterparty party;
    db::Recordset suppliers = Program::instance().datos().openRecordset(
        QStringLiteral("PROVEEDORES"), db::eq(QStringLiteral("NOMBRE_COMERCIAL"), picked->key));
    if (suppliers.recordCount() > 0) {
        suppliers.moveFirst();
        party.name = suppliers.value(QStringLiteral("NOMBRE_COMERCIAL")).toString();
    }
    return party;
}

} // namespace zentrafix
