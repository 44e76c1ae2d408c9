/*
 * Describes the three document editors (invoices and delivery notes, budgets, supplier orders):
 * their tables, pickers, captions, number counter, grid columns and which options they show. Each
 * profile is built once and handed out by kind. The tables and counters are the same ones tablesOf
 * and numberCounter name. printKind maps an editor and its invoice flag to the kind of document
 * printed.
 */
#include "zentrafix/billing/editor_profile.h"

namespace zentrafix {

namespace {

using Type = LineColumn::Type;

QList<LineColumn> gridColumns(bool withVat)
{
    QList<LineColumn> c;
    c << LineColumn{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Type::Text, {}, 18}
      << LineColumn{QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION"), Type::Text, {}, 50};
    // Budgets have no IVA column, so every later column sits one place earlier; look columns up by
    // field with columnOf, not by a fixed position.
    if (withVat)
        c << LineColumn{QStringLiteral("IVA"), QStringLiteral("%IVA"), Type::Number, {}, 0};
    c << LineColumn{QStringLiteral("DESCEUNTO"), QStringLiteral("%Des."), Type::Number, {}, 0}
      << LineColumn{QStringLiteral("CANTIDAD"), QStringLiteral("UND."), Type::Number, QStringLiteral("###,###.##"), 0}
      << LineColumn{QStringLiteral("NETO"), QStringLiteral("NETO"), Type::Money, QStringLiteral("#,###,###.##"), 0}
      << LineColumn{QStringLiteral("PU"), QStringLiteral("IMPORTE"), Type::Money, QStringLiteral("#,###,###.##"), 0}
      << LineColumn{QStringLiteral("PT"), QStringLiteral("TOTAL"), Type::Money, QStringLiteral("#,###,###.##"), 0};
    return c;
}

EditorProfile invoices()
{
    EditorProfile p;
    p.kind = EditorKind::Invoice;
    p.name = QStringLiteral("FACTURAS");
    p.caption = QStringLiteral("Facturas y Albaranes");
    p.headerTable = QStringLiteral("CABECERA");
    p.lineTable = QStringLiteral("LINEA");
    p.counterpartyPicker = PickerId::BUSCACLIENTES;
    p.findPicker = PickerId::BUSCAFACTURAS;
    p.counterpartyCaption = QStringLiteral("Cliente");
    p.numberCaption = QStringLiteral("NºFactura A");
    p.numberCounter = QStringLiteral("N_FRA");
    p.columns = gridColumns(true);
    // Only the invoice profile enables the kind option that switches between invoice and delivery
    // note.
    p.hasKindOption = true;
    p.saveRefusal = QStringLiteral("No se puede grabar la factura");
    return p;
}

EditorProfile budgets()
{
    EditorProfile p;
    p.kind = EditorKind::Budget;
    p.name = QStringLiteral("PRESUPUESTOS");
    p.caption = QStringLiteral("Presupuestos");
    p.headerTable = QStringLiteral("CABECERAPRESUPUESTO");
    p.lineTable = QStringLiteral("LINEAPRESUPUESTO");
    p.counterpartyPicker = PickerId::BUSCAENTRADAS;
    p.findPicker = PickerId::BUSCAPRESUPUESTOS;
    p.counterpartyCaption = QStringLiteral("Cliente");
    p.numberCaption = QStringLiteral("NºPresup.");
    p.numberCounter = QStringLiteral("NUMEROPRESUPUESTO");
    p.columns = gridColumns(false);
    // One rate and no surcharge, which is how computeTotals treats budgets.
    p.rateCount = 1;
    p.hasSurcharge = false;
    p.saveRefusal = QStringLiteral("No se puede grabar la factura");
    return p;
}

EditorProfile orders()
{
    EditorProfile p;
    p.kind = EditorKind::Order;
    p.name = QStringLiteral("PEDIDOS");
    p.caption = QStringLiteral("Pedidos a Proveedores");
    p.headerTable = QStringLiteral("CABECERAPEDIDO");
    p.lineTable = QStringLiteral("LINEAPEDIDO");
    p.counterpartyPicker = PickerId::buscaproveedores;
    p.findPicker = PickerId::BUSCAPEDIDOS;
    p.counterpartyCaption = QStringLiteral(" Proveedor");
    p.numberCaption = QStringLiteral("NºFactura A");
    p.numberCounter = QStringLiteral("NUMERO_PEDIDO");
    p.columns = gridColumns(true);
    // No discount, which is how computeTotals treats orders.
    p.hasDiscount = false;
    p.hasTariff = false;
    p.hasAppliance = false;
    p.saveRefusal = QStringLiteral("No se puede grabar");
    p.findEmptiesLabels = true;
    p.commandsFollowButtons = false;
    p.commandsCancelAndDelete = false;
    return p;
}

} // namespace

int EditorProfile::columnOf(const QString& field) const
{
    // Returns the first column with that field, or -1 when none has it; "IVA" in the budget
    // profile gives -1.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field == field)
            return i;
    return -1;
}

const EditorProfile& editorProfile(EditorKind kind)
{
    // Function-local statics are built on the first call only, and the references returned stay
    // valid for the rest of the program.
    static const EditorProfile invoice = invoices();
    static const EditorProfile budget = budgets();
    static const EditorProfile order = orders();
    switch (kind) {
    case EditorKind::Budget: return budget;
    case EditorKind::Order: return order;
    case EditorKind::Invoice: break;
    }
    return invoice;
}

DocumentKind printKind(EditorKind kind, bool isInvoice)
{
    switch (kind) {
    case EditorKind::Budget: return DocumentKind::Budget;
    case EditorKind::Order: return DocumentKind::SupplierOrder;
    case EditorKind::Invoice: break;
    }
    // Only the invoice editor uses the flag; budgets and orders print their own kind whatever it
    // holds.
    return isInvoice ? DocumentKind::Invoice : DocumentKind::DeliveryNote;
}

} // namespace zentrafix
