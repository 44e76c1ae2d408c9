#include "zentrafix/billing/document_editor.h"

#include "zentrafix/billing/amount_text.h"
#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/template_document.h"
#include "zentrafix/printing/template_print.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QToolButton>

namespace zentrafix {

namespace {

// The counterparty's row the templates print: the client, the supplier, or for budgets the
// client's first workshop ticket.
std::optional<CounterpartyRow> counterpartyRow(EditorKind kind, const QString& name)
{
    try {
        db::Database& datos = Program::instance().datos();
        db::Recordset rs;
        QString nameField = QStringLiteral("CLIENTE");
        switch (kind) {
        case EditorKind::Invoice:
            rs = datos.openRecordset(QStringLiteral("CLIENTES"), db::eq(nameField, name));
            break;
        case EditorKind::Order:
            nameField = QStringLiteral("NOMBRE_COMERCIAL");
            rs = datos.openRecordset(QStringLiteral("PROVEEDORES"), db::eq(nameField, name));
            break;
        case EditorKind::Budget:
            rs = datos.openRecordset(QStringLiteral("ENTRADAS"), db::eq(nameField, name), {{nameField, false}});
            break;
        }
        if (rs.recordCount() == 0)
            return std::nullopt;
        rs.moveFirst();
        return counterpartyFromRecord(rs, nameField);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

} // namespace

TemplateDocument DocumentEditor::printout() const
{
    const DocumentHeader& h = state_.header;
    TemplateDocument doc;
    const bool invoiceKind = profile_.kind != EditorKind::Invoice || h.isInvoice;
    doc.kind = printKind(profile_.kind, invoiceKind);
    doc.date = h.date;
    doc.number = h.numberOf(profile_.kind);
    if (profile_.hasAppliance) {
        doc.appliance = h.APARATO;
        doc.serialNumber = h.NUMEROSERIE;
    }
    const DocumentTotals& totals = state_.totals();
    if (profile_.hasDiscount) {
        doc.discountPercent = plainText(state_.discount);
        doc.discountAmount = totals.discount;
    }
    doc.carriage = state_.carriage;
    doc.total = totals.total;
    const QString pattern = QStringLiteral("#,###,###.##");
    for (size_t k = 0; k < size_t(profile_.rateCount) && k < 3; ++k) {
        doc.net[k] = amountText(totals.nets[k], pattern);
        doc.base[k] = amountText(totals.bases[k], pattern);
        doc.vatPercent[k] = plainText(state_.rates[k]);
        doc.vat[k] = amountText(totals.vat[k], pattern);
    }
    doc.counterparty = counterpartyRow(profile_.kind, h.counterparty);
    const db::Recordset config = configuracionRow();
    if (config.isOpen() && config.recordCount() > 0)
        doc.business = businessFromRecord(config);
    for (const EditedLine& line : state_.lines) {
        DocumentLine printed;
        if (!line.CODIGO.isEmpty())
            printed.CODIGO = line.CODIGO;
        if (!line.DESCRIPCION.isEmpty())
            printed.DESCRIPCION = line.DESCRIPCION;
        printed.CANTIDAD = line.CANTIDAD;
        printed.NETO = line.NETO;
        printed.PT = line.PT;
        doc.lines.push_back(printed);
    }
    return doc;
}

void DocumentEditor::IMPRIME()
{
    const bool unsaved = Command3D8->isEnabled();
    Timer1_Timer();  // what prints is what the lines add up to now
    try {
        printTemplateDocument(printout(), templateSource(Program::instance().datos()), unsaved, this);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
    }
}

} // namespace zentrafix
