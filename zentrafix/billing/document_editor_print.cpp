#include "zentrafix/billing/document_editor.h"

#include "zentrafix/billing/line_grid.h"
#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/template_document.h"
#include "zentrafix/printing/template_print.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QRadioButton>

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
    TemplateDocument doc;
    const bool invoiceKind = profile_.kind != EditorKind::Invoice || option3d4->isChecked();
    doc.kind = printKind(profile_.kind, invoiceKind);
    doc.date = QDate::fromString(numero.value(4)->text(), QStringLiteral("dd/MM/yyyy"));
    if (const QLineEdit* number = numberBox(invoiceKind))
        doc.number = number->text();
    if (profile_.hasAppliance) {
        doc.appliance = Text2.value(0)->text();
        doc.serialNumber = Text2.value(1)->text();
    }
    if (const QLineEdit* discount = numero.value(11))
        doc.discountPercent = discount->text();
    if (profile_.hasDiscount)
        doc.discountAmount = state_.totals().discount;
    doc.carriage = state_.carriage;
    doc.total = state_.totals().total;
    const int nets[3] = {11, 10, 9};
    const int bases[3] = {15, 14, 13};
    const int rates[3] = {0, 2, 4};
    const int vat[3] = {1, 3, 5};
    auto label = [this](int index) {
        const QLabel* l = Label5.value(index);
        return l ? l->text() : QString();
    };
    for (size_t k = 0; k < 3; ++k) {
        doc.net[k] = label(nets[k]);
        doc.base[k] = label(bases[k]);
        doc.vatPercent[k] = label(rates[k]);
        doc.vat[k] = label(vat[k]);
    }
    doc.counterparty = counterpartyRow(profile_.kind, clientName());
    const db::Recordset config = configuracionRow();
    if (config.isOpen() && config.recordCount() > 0)
        doc.business = businessFromRecord(config);
    for (const EditedLine& line : model_->lines()) {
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
    if (!unsaved)
        Timer1_Timer();  // what prints is what the lines add up to now
    try {
        printTemplateDocument(printout(), templateSource(Program::instance().datos()), unsaved, this);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
    }
}

} // namespace zentrafix
