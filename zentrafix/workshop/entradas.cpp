/*
 * Runs the workshop intake window over the ENTRADAS table: a card of boxes bound to a table
 * control, record navigation buttons and the command buttons. The card's enabled state is the only
 * lock: while locked the window browses stored tickets, NUEVA and EDITA open an add or edit on the
 * shared recordset and unlock, GRABA stores through storeTicket and locks again, and borra cancels
 * a pending change or deletes the current row. bc fills the owner from CLIENTES while a ticket is
 * open, and IMPRIME prints a receipt built from the card's current text.
 */
#include "zentrafix/workshop/entradas.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/window_focus.h"
#include "zentrafix/masters/nif_binding.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/template_document.h"
#include "zentrafix/printing/template_print.h"
#include "zentrafix/workshop/ticket_store.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/runtime/format_date.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace zentrafix {

ENTRADAS::ENTRADAS(QWidget* parent) : QWidget(parent)
{
    // Menu commands and the buttons below lead to the same slots, so each slot checks the lock
    // itself.
    bind(Command::Nuevo, [this] { NUEVA(); });
    bind(Command::Graba, [this] { GRABA(); });
    bind(Command::Edita, [this] { EDITA(); });
    bind(Command::Borra, [this] { borra(); });
    bind(Command::Busca, [this] { BUSCAS(); });
    bind(Command::Imprime, [this] { IMPRIME(); });
    bind(Command::BuscaClientes, [this] { bc(); });
    setObjectName(QStringLiteral("ENTRADAS"));
    setWindowTitle(QStringLiteral("Entradas en Taller"));
    // The window is deleted when it is closed, so pointers to it are not valid after a close.
    setAttribute(Qt::WA_DeleteOnClose);

    TENTRADAS = tableControl(QStringLiteral("ENTRADAS"), this, QStringLiteral("TENTRADAS"));
    card = buildTicketCard(this, TENTRADAS, false);
    nif_ = std::make_unique<NifBinding>(this);

    auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    };
    Command2 = button("Command2", QStringLiteral("<<"), {});
    Command3 = button("Command3", QStringLiteral("<"), {});
    Command4 = button("Command4", QStringLiteral(">"), {});
    Command5 = button("Command5", QStringLiteral(">>"), {});
    Command1 = button("Command1", QStringLiteral("Busca Clientes F4"), {});
    CandyHCommand1
        = button("CandyHCommand1", QStringLiteral("Nueva Entrada F2"), QStringLiteral("Inserta una entrada nueva"));
    CandyHCommand2
        = button("CandyHCommand2", QStringLiteral("Graba la entrada F5"), QStringLiteral("Graba una entrada"));
    command3d3 = button("command3d3", QStringLiteral("Edita"), QStringLiteral("Edita la Ficha F3"));
    command3d4 = button("command3d4", QStringLiteral("Borra"), QStringLiteral("Borra el Artículo Mayus+Supr"));
    command3d34 = button("command3d34", QStringLiteral("Busca"), QStringLiteral("Busca una entrada"));
    CandyCommand1 = button("CandyCommand1", QStringLiteral("      Imprime"), QStringLiteral("Imprime Resguardo"));
    // The move codes are 0 first, 1 previous, 2 next and any other value last.
    connect(Command2, &QPushButton::clicked, this, [this] { move(0); });
    connect(Command3, &QPushButton::clicked, this, [this] { move(1); });
    connect(Command4, &QPushButton::clicked, this, [this] { move(2); });
    connect(Command5, &QPushButton::clicked, this, [this] { move(3); });
    connect(Command1, &QPushButton::clicked, this, &ENTRADAS::bc);
    connect(CandyHCommand1, &QPushButton::clicked, this, &ENTRADAS::NUEVA);
    connect(CandyHCommand2, &QPushButton::clicked, this, &ENTRADAS::GRABA);
    connect(command3d3, &QPushButton::clicked, this, &ENTRADAS::EDITA);
    connect(command3d4, &QPushButton::clicked, this, &ENTRADAS::borra);
    connect(command3d34, &QPushButton::clicked, this, &ENTRADAS::BUSCAS);
    connect(CandyCommand1, &QPushButton::clicked, this, &ENTRADAS::IMPRIME);

    auto* navigation = new QHBoxLayout;
    for (QPushButton* b : {Command2, Command3, Command4, Command5}) {
        b->setMaximumWidth(40);
        navigation->addWidget(b);
    }
    navigation->addWidget(Command1);
    navigation->addStretch(1);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {CandyHCommand1, CandyHCommand2, command3d3, command3d4, command3d34, CandyCommand1})
        commands->addWidget(b);
    commands->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(card.panel1, 1);
    layout->addLayout(navigation);
    layout->addLayout(commands);

    // The window starts locked, browsing whatever row the table control is on.
    TENTRADAS->binding().show();
    TENTRADAS->binding().watchClose(this);
    setLocked(true);
}

ENTRADAS::~ENTRADAS() = default;

// No separate flag is kept: anything that enables the card panel also unlocks the window.
bool ENTRADAS::isLocked() const { return !card.panel1->isEnabled(); }

void ENTRADAS::setLocked(bool locked)
{
    // The focus is handled before the panel is disabled, since disabling a panel that holds the
    // focus makes Qt move the focus elsewhere.
    if (locked)
        keepFocusInWindow(card.panel1);
    card.panel1->setEnabled(!locked);
    // Moving or finding while a ticket is being written would store it half done.
    for (QPushButton* b : {Command2, Command3, Command4, Command5, command3d34, CandyHCommand1, command3d3})
        b->setEnabled(locked);
    // The client search works the other way round: it is enabled only while a ticket is being
    // written.
    Command1->setEnabled(!locked);
}

void ENTRADAS::Form_Activate()
{
    Program::instance().FORMULARIO_ACTIVO = QStringLiteral("ENTRADAS");
    maximiseChild(this);
}

void ENTRADAS::NUEVA()
{
    if (!isLocked())
        return; // a ticket is being written already
    const db::Recordset config = configuracionRow(this);
    try {
        // If addNew fails the window stays locked and nothing on the card changes.
        TENTRADAS->recordset().addNew();
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    setLocked(false);
    if (config.isOpen() && config.recordCount() > 0) {
        // The key shown is one past the stored counter, e.g. NUMEROREAL 29 shows 30; storeTicket
        // later writes the key it really used.
        card.Text1[0]->setText(config.value(QStringLiteral("NUMEROENTRADA")).toString());
        card.Text3->setText(QString::number(config.value(QStringLiteral("NUMEROREAL")).toInt64() + 1));
    }
    // This text must parse back with dd/MM/yyyy in GRABA and in receipt.
    card.NUMERO->setText(runtime::Format(QDate::currentDate(), u"dd/mm/yyyy"));
    card.Text1[0]->setFocus();
}

void ENTRADAS::EDITA()
{
    db::Recordset rs = TENTRADAS->recordset();
    // A negative position means there is no current row, as on an empty table, so there is nothing
    // to edit.
    if (!isLocked() || rs.absolutePosition() < 0)
        return;
    try {
        rs.edit();
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    setLocked(false);
    card.Text1[0]->setFocus();
}

void ENTRADAS::GRABA()
{
    db::Recordset rs = TENTRADAS->recordset();
    if (isLocked() || !rs.isOpen() || rs.editMode() == db::EditMode::None)
        return; // nothing new or edited to store
    // This runs before the owner is read, so any change it makes to the DNI box is what gets
    // stored.
    nif_->apply(card.Text1[5]);
    const bool isNew = rs.editMode() == db::EditMode::Adding;
    const TicketOwner owner{card.Text1[1]->text(), card.Text1[2]->text(), card.Text1[3]->text(),
                            card.Text1[4]->text(), card.Text1[5]->text(), card.Text1[6]->text()};
    const QDate date = QDate::fromString(card.NUMERO->text(), QStringLiteral("dd/MM/yyyy"));
    // A date such as 31/02/2026 fails to parse and stops the save here, with the ticket still
    // open.
    if (!date.isValid()) {
        // A ticket without a date would never show in the client's history.
        Aviso(QStringLiteral("La fecha de entrada no es válida: escríbala como dd/mm/aaaa"), forms::vbExclamation,
              this);
        card.NUMERO->setFocus();
        return;
    }
    // A failed save puts the pending row back, which shows its empty defaults: the card is
    // given back what was typed, so a retry stores the ticket and not a blank one.
    std::vector<std::pair<QLineEdit*, QString>> typed;
    // Every box and tick is recorded before the save is attempted, so a failure can put them all
    // back.
    for (QLineEdit* box : card.panel1->findChildren<QLineEdit*>())
        typed.emplace_back(box, box->text());
    std::vector<std::pair<QCheckBox*, bool>> ticked;
    for (QCheckBox* box : card.panel1->findChildren<QCheckBox*>())
        ticked.emplace_back(box, box->isChecked());
    qint64 key = 0;
    try {
        // The callback writes the key into its box before the binding copies the card into the
        // row, so the stored row carries that key.
        key = storeTicket(Program::instance().datos(), rs, isNew, card.Text1[0]->text(), owner, date, [this](qint64 k) {
            card.Text3->setText(QString::number(k));
            TENTRADAS->binding().store();
        });
    } catch (const db::Error& e) {
        // Nothing was stored (ticket, counters, client): the boxes keep what was typed.
        for (const auto& [box, text] : typed)
            box->setText(text);
        for (const auto& [box, checked] : ticked)
            box->setChecked(checked);
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    // The number of the ticket just stored is kept in the window.
    text4_ = card.Text1[0]->text();
    try {
        TENTRADAS->refresh();
        db::Recordset fresh = TENTRADAS->recordset();
        if (fresh.recordCount() > 0) {
            // The search starts from the first row, so it finds the stored ticket wherever the
            // table control was.
            fresh.moveFirst();
            fresh.findFirst(db::eq(QStringLiteral("NUMEROREAL"), key));
        }
    } catch (const db::Error& e) {
        // The ticket is stored; only the list could not be read again.
        showFailure(e, this);
    }
    // The confirmation is shown even when the list could not be reloaded, since the ticket itself
    // is stored.
    Aviso(QStringLiteral("ENTRADA GRABADA"), forms::vbOKOnly, this);
    setLocked(true);
}

void ENTRADAS::borra()
{
    db::Recordset rs = TENTRADAS->recordset();
    if (!rs.isOpen())
        return;
    if (Aviso(QStringLiteral("¿Realmente quiere borrar la entrada?"), forms::vbYesNo, this) != forms::vbYes)
        return;
    // The window is locked before the row is touched, so even a failed cancel or delete leaves it
    // browsing.
    setLocked(true);
    try {
        // The mode is read before cancelUpdate, which puts the recordset back out of add or edit
        // mode.
        const bool adding = rs.editMode() == db::EditMode::Adding;
        if (rs.editMode() != db::EditMode::None)
            rs.cancelUpdate();
        // The card's unsaved text is dropped, so it shows the current row again.
        TENTRADAS->binding().discard();
        if (adding)
            return; // the new ticket was never stored: nothing to delete
        if (rs.absolutePosition() < 0)
            return;
        // Deletes the row the table control is on, which after the cancel is the stored ticket
        // that was shown.
        rs.remove();
        TENTRADAS->refresh();
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    Aviso(QStringLiteral("Entrada Borrada"), forms::vbOKOnly, this);
}

void ENTRADAS::BUSCAS()
{
    if (!isLocked())
        return;
    // The shared choice is cleared before the picker opens, so no earlier choice is left in it.
    Program::instance().DATO_ELEGIDO = db::Value();
    const auto picked = Picker::choose(PickerId::BUSCAENTRADAS, this);
    // A cancelled picker, or a key that is null or empty, means nothing was chosen.
    if (!picked || picked->key.isNull() || picked->key.toString().isEmpty())
        return;
    try {
        TENTRADAS->refresh();
        db::Recordset rs = TENTRADAS->recordset();
        if (rs.recordCount() > 0)
            rs.moveFirst();
        // Both an empty table and a key with no matching NUMEROREAL show "Entrada no encontrada".
        if (rs.recordCount() == 0 || !rs.findFirst(db::eq(QStringLiteral("NUMEROREAL"), picked->key)))
            Aviso(QStringLiteral("Entrada no encontrada"), forms::vbOKOnly, this);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
    }
}

void ENTRADAS::bc()
{
    if (isLocked())
        return; // the owner is filled in only on a ticket being written
    const auto picked = Picker::choose(PickerId::BUSCACLIENTES, this);
    if (!picked)
        return;
    db::Recordset clients;
    try {
        // The client is found by its exact name, which is the key the picker returned.
        clients = Program::instance().datos().openRecordset(QStringLiteral("CLIENTES"),
                                                            db::eq(QStringLiteral("CLIENTE"), picked->key));
        if (clients.recordCount() == 0)
            return;
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
    // Name, address, postcode and town are only overwritten when the client has a value, so
    // anything typed there stays otherwise.
    const std::pair<int, const char*> filled[] = {{1, "CLIENTE"}, {2, "DIRECCION"}, {3, "CP"}, {4, "POBLACION"}};
    for (const auto& [box, field] : filled)
        if (const db::Value v = clients.value(QString::fromLatin1(field)); !v.isNull())
            card.Text1[box]->setText(v.toString());
    // Phones and DNI are set even when the client's field is null.
    card.Text1[6]->setText(clients.value(QStringLiteral("TELEFONOS")).toString());
    card.Text1[5]->setText(clients.value(QStringLiteral("DNI")).toString());
}

void ENTRADAS::move(int how)
{
    db::Recordset rs = TENTRADAS->recordset();
    if (!rs.isOpen() || rs.recordCount() == 0)
        return;
    // Before the first row or past the last there is no step back or on: the row stays.
    switch (how) {
    case 0: rs.moveFirst(); break;
    case 1:
        // Already before the first row, the step back does nothing.
        if (rs.bof())
            break;
        rs.movePrevious();
        // Stepping back from the first row lands before it, so the recordset returns to the first
        // row.
        if (rs.bof())
            rs.moveFirst();
        break;
    case 2:
        if (rs.eof())
            break;
        rs.moveNext();
        // Stepping on from the last row lands past it, so the recordset returns to the last row.
        if (rs.eof())
            rs.moveLast();
        break;
    default: rs.moveLast(); break;
    }
}

TemplateDocument ENTRADAS::receipt() const
{
    TemplateDocument doc;
    doc.kind = DocumentKind::WorkshopTicket;
    WorkshopTicketBoxes& t = doc.ticket;
    t.NUMERO = card.Text1[0]->text();
    // A badly typed date gives an invalid QDate here; printing does not check it as GRABA does.
    t.FECHA = QDate::fromString(card.NUMERO->text(), QStringLiteral("dd/MM/yyyy"));
    t.CLIENTE = card.Text1[1]->text();
    t.DIRECCION = card.Text1[2]->text();
    t.CP = card.Text1[3]->text();
    t.POBLACION = card.Text1[4]->text();
    t.DNI = card.Text1[5]->text();
    t.TELEFONOS = card.Text1[6]->text();
    t.RECOGE = card.Text1[7]->text();
    t.DNIRECOGE = card.Text1[8]->text();
    t.APARATO = card.Text1[9]->text();
    t.NUMEROSERIE = card.Text1[10]->text();
    // The five detail lines come from boxes 11 to 15.
    for (int i = 0; i < 5; ++i)
        t.D[size_t(i)] = card.Text1[11 + i]->text();
    t.PRESUPUESTO = card.SSCheck1[0]->isChecked();
    doc.date = t.FECHA;
    const db::Recordset config = configuracionRow();
    // Without a configuration row the receipt has no business data.
    if (config.isOpen() && config.recordCount() > 0)
        doc.business = businessFromRecord(config);
    return doc;
}

// Prints what the card shows now, which can differ from the stored row while a ticket is being
// written.
void ENTRADAS::IMPRIME() { printTemplateDocument(receipt(), templateSource(Program::instance().datos()), false, this); }

} // namespace zentrafix
