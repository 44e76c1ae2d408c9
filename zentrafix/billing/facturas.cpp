/*
 * Adds the client invoice editor's own client choice and its three extra commands: take a budget,
 * a workshop ticket or the client's delivery notes into the invoice under edit. The constructor
 * adds the buttons and wires them to Command2_Click, Command3_Click and falbaranes. Budget and
 * note lines are numbered through state_, merged in through takeLines, and recorded in
 * state_.taken only when takeLines accepts them. takenBudgets and takenDeliveryNotes read
 * state_.taken, so a budget cannot be taken twice and the summary dialog receives the notes
 * already taken. A ticket only sets header fields and state_.header.ticketKey.
 */
#include "zentrafix/billing/facturas.h"

#include "zentrafix/billing/line_grid.h"
#include "zentrafix/billing/resumen.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/typed_number.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QLineEdit>
#include <QToolButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace zentrafix {

namespace {

// Shared by the budget and delivery-note commands, which refuse to run unless a new document is
// under edit.
const QString kNewFirst = QStringLiteral("Indique primero nueva Factura, pulsando F2");

bool holds(const std::vector<qint64>& keys, qint64 key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

// The base is built as the Invoice editor; the three buttons are added after whatever the base
// adds, in this order.
FACTURAS::FACTURAS(QWidget* parent) : DocumentEditor(EditorKind::Invoice, parent)
{
    // Each button is made with commandButton, given its tooltip and added to the bar, and is
    // returned so the fields below keep it.
    auto button = [this](const char* name, const QString& text, const QString& tip, QStyle::StandardPixmap picture) {
        QToolButton* b = commandButton(name, text, picture);
        b->setToolTip(tip);
        addCommandButton(b);
        return b;
    };
    db4 = button("db4", QStringLiteral("Resumen"), QStringLiteral("Facturación por resumen de albaranes"),
                 QStyle::SP_FileDialogListView);
    Command2 = button("Command2", QStringLiteral("Presupuesto"), QStringLiteral("Factura Presupuestos"),
                      QStyle::SP_FileDialogStart);
    Command3
        = button("Command3", QStringLiteral("Entrada"), QStringLiteral("Factura entradas"), QStyle::SP_ComputerIcon);
    setHint(db4, QStringLiteral("Factura por resumen de albaranes"));
    connect(db4, &QToolButton::clicked, this, &FACTURAS::falbaranes);
    connect(Command2, &QToolButton::clicked, this, &FACTURAS::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &FACTURAS::Command3_Click);
}

std::optional<NewCounterparty> FACTURAS::chooseCounterparty()
{
    // Only a cancelled picker gives nullopt; any choice yields a party.
    const auto picked = Picker::choose(PickerId::BUSCACLIENTES, this);
    if (!picked)
        return std::nullopt;
    NewCounterparty party;
    db::Recordset clients = Program::instance().datos().openRecordset(QStringLiteral("CLIENTES"),
                                                                      db::eq(QStringLiteral("CLIENTE"), picked->key));
    // A picked key with no CLIENTES row still returns a party, with every field left at its
    // default, so the caller sees a choice made.
    if (clients.recordCount() == 0)
        return party;
    clients.moveFirst();
    party.name = clients.value(QStringLiteral("CLIENTE")).toString();
    party.surcharge = clients.value(QStringLiteral("RECARGO")).toBool();
    // A null DESCUENTO leaves party.discount at its default instead of storing zero.
    if (const db::Value d = clients.value(QStringLiteral("DESCUENTO")); !d.isNull())
        party.discount = d.toDouble();
    party.tariff = tariffOf(clients.value(QStringLiteral("TARIFA")));
    return party;
}

void FACTURAS::Command2_Click()
{
    // A budget goes only into a new invoice: only its save removes the budget.
    if (command3d6->isEnabled() || !holdsNewDocument()) {
        Aviso(kNewFirst, forms::vbOKOnly, this);
        return;
    }
    // The client's name is set in DATO_ELEGIDO before the budget picker opens.
    Program::instance().DATO_ELEGIDO = clientName();
    const auto picked = Picker::choose(PickerId::FACTURAPRESUPUESTOS, this);
    if (picked) {
        const qint64 budgetKey = picked->key.toInt64();
        // A budget already in state_.taken is refused before it is read again.
        if (holds(takenBudgets(), budgetKey)) {
            Aviso(QStringLiteral("Ese presupuesto ya está en la factura"), forms::vbExclamation, this);
            return;
        }
        std::optional<TakenBudget> budget;
        try {
            // The budget is read with the invoice's first VAT rate; a db::Error shows its message
            // and leaves the invoice unchanged.
            budget = budgetForInvoice(Program::instance().datos(), budgetKey, state_.rates[0].toDouble());
        } catch (const db::Error& e) {
            Aviso(e.message(), forms::vbExclamation, this);
            return;
        }
        if (budget && Aviso(QStringLiteral("¿Realmente quiere facturarlo?"), forms::vbYesNo, this) == forms::vbYes) {
            // Lines are numbered before takeLines. Only when takeLines accepts them does the
            // header take the budget's appliance and serial and the budget join state_.taken, so a
            // refused take leaves no trace.
            state_.numberLines(*budget);
            if (takeLines(budget->lines)) {
                state_.header.APARATO = budget->APARATO;
                state_.header.NUMEROSERIE = budget->NUMEROSERIE;
                state_.taken.push_back(*budget);
                showHeader();
            }
        }
    }
    // Runs on every path that reaches it, including a cancelled picker or a declined confirmation.
    lineModel()->reload();
}

void FACTURAS::Command3_Click()
{
    // Unlike the budget command, a ticket can be taken without a new document under edit.
    Program::instance().DATO_ELEGIDO = clientName();
    const auto picked = Picker::choose(PickerId::FACTURAENTRADAS, this);
    if (picked) {
        DocumentHeader& h = state_.header;
        // Only a non-empty value overwrites, so a ticket with no appliance or serial keeps what
        // the header already holds.
        if (const db::Value v = picked->field(QStringLiteral("APARATO")); !v.isNull() && !v.toString().isEmpty())
            h.APARATO = v.toString();
        if (const db::Value v = picked->field(QStringLiteral("NUMEROSERIE")); !v.isNull() && !v.toString().isEmpty())
            h.NUMEROSERIE = v.toString();
        const std::optional<double> ticket = readNumber(picked->field(QStringLiteral("NUMEROREAL")).toString(), 0.0);
        // A missing, unreadable or non-positive NUMEROREAL gives ticketKey 0; a positive value is
        // rounded to the nearest whole key.
        h.ticketKey = ticket && *ticket > 0 ? qint64(std::llround(*ticket)) : 0;
        showHeader();
    }
    // Focus moves to list3 whether or not a ticket was picked.
    list3->setFocus();
}

void FACTURAS::falbaranes()
{
    const QString client = clientName();
    // A name of only spaces counts as no client.
    if (client.trimmed().isEmpty()) {
        Aviso(QStringLiteral("Seleccione primero un cliente"), forms::vbOKOnly, this);
        return;
    }
    // The notes go only into a new invoice: only its save removes them.
    if (!holdsNewDocument()) {
        Aviso(kNewFirst, forms::vbOKOnly, this);
        return;
    }
    // The notes' carriage adds to the carriage typed, fixed as Enter would.
    if (!takeCarriage())
        return;
    // The document becomes an invoice and is shown so before the summary opens, and it stays one
    // even if the summary is cancelled.
    state_.header.isInvoice = true;
    showHeader();
    resumen summary(client, takenDeliveryNotes(), this);
    if (summary.exec() == QDialog::Accepted && !summary.taken().empty()) {
        std::vector<TakenDeliveryNote> notes = summary.taken();
        std::vector<EditedLine> lines;
        // The sum starts from the carriage already in state_, and each note with a carriage adds
        // to it: 10 typed plus notes of 5 and 7.5 gives 22.5.
        runtime::Currency carriage = state_.carriage;
        for (TakenDeliveryNote& note : notes) {
            state_.numberLines(note);
            lines.insert(lines.end(), note.lines.begin(), note.lines.end());
            if (note.carriage)
                carriage += *note.carriage;
        }
        // An out-of-range sum refuses every selected note together; state_ is left as it was.
        if (!carriage.isValid()) {
            Aviso(QStringLiteral("No se pueden tomar los albaranes: ") + outOfRangeReason(OutOfRange::Carriage),
                  forms::vbExclamation, this);
        } else if (takeLines(lines)) {
            state_.taken.insert(state_.taken.end(), notes.begin(), notes.end());
            state_.carriage = carriage;
            showCarriage();
        }
    }
    // Rates, grid and focus are refreshed whether or not any notes were taken.
    showRates();
    lineModel()->reload();
    focusLastLine();
}

} // namespace zentrafix
