/*
 * Builds the page the print templates take from a DocumentState and prints it. printout copies the
 * header and rounds the totals to cents. It formats each rate's net, base and VAT as paper-money
 * text, looks up the counterparty's row by editor kind, takes the business from the configuration
 * row, and copies the lines. IMPRIME first runs the timer's refresh so the totals are current. It
 * then prints the held document, or, for a stored one, a copy reloaded from the store, so the page
 * matches what was saved rather than unsaved edits on screen. A db::Error is shown as a message.
 */
#include "zentrafix/billing/document_editor.h"

#include "zentrafix/billing/amount_text.h"
#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/template_document.h"
#include "zentrafix/printing/template_print.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/runtime/format_number.h"

#include <QToolButton>

namespace zentrafix {

namespace {

// The counterparty's row the templates print: the client, the supplier, or for budgets the
// client's first workshop ticket; none when there is no such row.
std::optional<CounterpartyRow> counterpartyRow(EditorKind kind, const QString& name)
{
    db::Database& datos = Program::instance().datos();
    db::Recordset rs;
    QString nameField = QStringLiteral("CLIENTE");
    // Invoices look the name up in CLIENTES and budgets in ENTRADAS, both by CLIENTE; orders look
    // it up in PROVEEDORES by NOMBRE_COMERCIAL.
    switch (kind) {
    case EditorKind::Invoice: rs = datos.openRecordset(QStringLiteral("CLIENTES"), db::eq(nameField, name)); break;
    case EditorKind::Order:
        nameField = QStringLiteral("NOMBRE_COMERCIAL");
        rs = datos.openRecordset(QStringLiteral("PROVEEDORES"), db::eq(nameField, name));
        break;
    case EditorKind::Budget:
        rs = datos.openRecordset(QStringLiteral("ENTRADAS"), db::eq(nameField, name), {{nameField, false}});
        break;
    }
    // A name with no row gives nullopt, and the page is then printed without a counterparty.
    if (rs.recordCount() == 0)
        return std::nullopt;
    rs.moveFirst();
    return counterpartyFromRecord(rs, nameField);
}

} // namespace

TemplateDocument DocumentEditor::printout(const DocumentState& held) const
{
    const DocumentHeader& h = held.header;
    TemplateDocument doc;
    // Only the invoice editor tells an invoice from a delivery note; for a budget or an order this
    // is true whatever h.isInvoice holds.
    const bool invoiceKind = profile_.kind != EditorKind::Invoice || h.isInvoice;
    doc.kind = printKind(profile_.kind, invoiceKind);
    doc.date = h.date;
    doc.number = h.numberOf(profile_.kind);
    if (profile_.hasAppliance) {
        doc.appliance = h.APARATO;
        doc.serialNumber = h.NUMEROSERIE;
    }
    // The page shows what the totals panel shows: figures in cents that add up.
    const DocumentTotals totals = inCents(held.totals());
    if (profile_.hasDiscount) {
        doc.discountPercent = plainText(held.discount);
        doc.discountAmount = totals.discount;
    }
    if (profile_.hasSurcharge) {
        doc.surchargePercent = plainText(held.surcharge);
        doc.surchargeAmount = totals.surcharge;
    }
    doc.carriage = held.carriage;
    doc.total = totals.total;
    // Slots past the profile's rateCount, or past 3, are left at their defaults: with rateCount 1,
    // only slot 0 is filled.
    for (size_t k = 0; k < size_t(profile_.rateCount) && k < 3; ++k) {
        doc.net[k] = runtime::Format(totals.nets[k], kPaperMoney);
        doc.base[k] = runtime::Format(totals.bases[k], kPaperMoney);
        doc.vatPercent[k] = plainText(held.rates[k]);
        doc.vat[k] = runtime::Format(totals.vat[k], kPaperMoney);
    }
    // This may throw db::Error; IMPRIME catches it and shows the message.
    doc.counterparty = counterpartyRow(profile_.kind, h.counterparty);
    const db::Recordset config = configuracionRow();
    if (config.isOpen() && config.recordCount() > 0)
        doc.business = businessFromRecord(config);
    for (const EditedLine& line : held.lines) {
        DocumentLine printed;
        // An empty code or description leaves that field at DocumentLine's default rather than
        // copying the empty text.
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
    // Read before anything else; an enabled Save button means a new document not yet stored, and
    // this flag is passed to the printing.
    const bool unsaved = Command3D8->isEnabled();
    // Runs the timer's refresh now, so the totals read below are not up to two seconds old.
    Timer1_Timer();
    try {
        db::Database& datos = Program::instance().datos();
        if (!state_.holdsStored()) {
            printTemplateDocument(printout(), templateSource(datos), unsaved, this);
            return;
        }
        // A stored document prints as stored, whatever was changed on screen since.
        const std::optional<FoundDocument> found = findDocument(datos, profile_.kind, state_.key());
        if (!found) {
            Aviso(QStringLiteral("Documento no encontrado"), forms::vbOKOnly, this);
            return;
        }
        // Works on a copy, so the editor's own lines and figures stay as they are on screen; load
        // fills it from the store and recompute derives totals from those lines.
        DocumentState stored = state_;
        stored.load(state_.key(), *found, profile_.rateCount, profile_.hasDiscount, profile_.hasSurcharge);
        stored.recompute();
        printTemplateDocument(printout(stored), templateSource(datos), unsaved, this);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
    }
}

} // namespace zentrafix
