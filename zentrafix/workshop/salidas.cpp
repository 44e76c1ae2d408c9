/*
 * Lets a repaired appliance out of the workshop. The window shows tickets of ENTRADAS on a
 * read-only TicketCard, busca positions it on a ticket chosen in a picker, and sale sets that
 * row's SALIDA once the user confirms. Form_Activate filters the table to an empty list, so a
 * ticket has to be found before anything can be released. After a release the list is refiltered
 * to tickets still in the workshop, and each refusal is counted in beeps_.
 */
#include "zentrafix/workshop/salidas.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/error.h"
#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrafix {

SALIDAS::SALIDAS(QWidget* parent) : QWidget(parent)
{
    // The shared Graba and Busca commands run the same slots as the two buttons below, so the keys
    // and the buttons act alike.
    bind(Command::Graba, [this] { sale(); });
    bind(Command::Busca, [this] { busca(); });
    setObjectName(QStringLiteral("SALIDAS"));
    setWindowTitle(QStringLiteral("Salidas del Taller"));
    setAttribute(Qt::WA_DeleteOnClose);

    TENTRADAS = tableControl(QStringLiteral("ENTRADAS"), this, QStringLiteral("TENTRADAS"));
    // Passing true adds the third check box, FACTURADO, which sale reads as SSCheck1[2].
    card = buildTicketCard(this, TENTRADAS, true);
    // The window stores nothing but the release: the ticket is shown, not edited.
    for (QLineEdit* box : card.Text1)
        box->setReadOnly(true);
    card.NUMERO->setReadOnly(true);
    // The checks stay visible but ignore the mouse and never take the focus, so they only ever
    // show the stored row.
    for (QCheckBox* check : card.SSCheck1) {
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        check->setFocusPolicy(Qt::NoFocus);
    }

    CandyHCommand1 = new QPushButton(QStringLiteral("Busca Artículo F11"), this);
    CandyHCommand1->setObjectName(QStringLiteral("CandyHCommand1"));
    CandyHCommand1->setToolTip(QStringLiteral("Busca una Entrada"));
    CandyHCommand2 = new QPushButton(QStringLiteral("Confirma la Salida F5"), this);
    CandyHCommand2->setObjectName(QStringLiteral("CandyHCommand2"));
    CandyHCommand2->setToolTip(QStringLiteral("Confirma la salida del taller"));
    connect(CandyHCommand1, &QPushButton::clicked, this, &SALIDAS::busca);
    connect(CandyHCommand2, &QPushButton::clicked, this, &SALIDAS::sale);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CandyHCommand1);
    buttons->addWidget(CandyHCommand2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(card.panel1, 1);
    layout->addLayout(buttons);
    TENTRADAS->binding().show();
}

SALIDAS::~SALIDAS() = default;

void SALIDAS::Form_Activate()
{
    Program& program = Program::instance();
    program.FORMULARIO_ACTIVO = QStringLiteral("SALIDAS");
    maximiseChild(this);
    // With a filter on CLIENTE "-1" the list opens with no rows (the tests see a count of 0), so
    // sale only beeps until busca finds a ticket.
    FILTRO(db::eq(QStringLiteral("CLIENTE"), QStringLiteral("-1")));
}

void SALIDAS::FILTRO(const db::Condition& filter) { zentrafix::FILTRO(*TENTRADAS, filter, TableRefusal::Plus, this); }

void SALIDAS::busca()
{
    const auto picked = Picker::choose(PickerId::BUSCASALIDAS, this);
    if (!picked)
        return; // nothing chosen: the window stays as it was
    try {
        TENTRADAS->refresh();
        db::Recordset rs = TENTRADAS->recordset();
        // On an empty result the recordset is left alone; otherwise the search starts at the first
        // row, so findFirst looks at every row for the picked NUMEROREAL.
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.findFirst(db::eq(QStringLiteral("NUMEROREAL"), picked->key));
        }
    } catch (const db::Error& e) {
        showFailure(e, this);
    }
}

void SALIDAS::sale()
{
    db::Recordset rs = TENTRADAS->recordset();
    // No current row counts as released already: there is nothing to let out.
    const bool out = !rs.isOpen() || rs.absolutePosition() < 0 || rs.value(QStringLiteral("SALIDA")).toBool();
    // An empty list and an already released row both end here: three beeps, one more refusal in
    // beeps_, and no message.
    if (out) {
        ++beeps_;
        for (int i = 0; i < 3; ++i)
            QApplication::beep();
        return;
    }
    // A missing invoice only warns; the release still goes ahead if the next question is answered
    // Yes.
    if (!card.SSCheck1[2]->isChecked())
        Aviso(QStringLiteral("No esta confeccionada la factura"), forms::vbExclamation | forms::vbOKOnly, this);
    if (Aviso(QStringLiteral("¿Realmente quiere realizar la salida del taller?"), forms::vbYesNo, this) != forms::vbYes)
        return;
    try {
        rs.edit();
        rs.setValue(QStringLiteral("SALIDA"), true);
        rs.update();
    } catch (const db::Error& e) {
        // A failed update drops the pending edit, so the row is not left in edit mode, and the
        // list is not refiltered.
        cancelPendingEdit(rs);
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    // Refiltering on SALIDA false drops the released ticket, and the card shows a remaining one;
    // in the tests, releasing GARCIA leaves only ALONSO.
    FILTRO(db::eq(QStringLiteral("SALIDA"), false));
    Aviso(QStringLiteral("Salida Confirmada"), forms::vbExclamation | forms::vbOKOnly, this);
}

} // namespace zentrafix
