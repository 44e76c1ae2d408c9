/*
 * Lists the ENTRADAS tickets whose SALIDA is false and prints them. The table control is created
 * with that condition. activated() shows the rows again on the same condition each time the window
 * comes forward. The Imprime command or the button prints one ticketLine per row under the pending
 * title. ticketListGrid is also the grid of Lreparado.
 */
#include "zentrafix/listings/lpendiente.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/masters/picker_config.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/db/error.h"
#include "platform/forms/data_control.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace zentrafix {

namespace {

// Pending pick-up: the tickets not yet released.
db::Condition pendingTickets() { return db::eq(QStringLiteral("SALIDA"), false); }

} // namespace

// Binds six columns, with FECHA shown in dateFormat(). Only columns 0, 1 and 4 get widths, and the
// grid is always named DBGrid2.
QTableView* ticketListGrid(forms::DataControl* control, QWidget* parent)
{
    QTableView* grid = boundGrid(control,
                                 {{QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), {}},
                                  {QStringLiteral("TELEFONOS"), QStringLiteral("TELEFONOS"), {}},
                                  {QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), {}},
                                  {QStringLiteral("FECHA"), QStringLiteral("FECHA ENTRADA"), dateFormat()},
                                  {QStringLiteral("APARATO"), QStringLiteral("APARATO"), {}},
                                  {QStringLiteral("NUMEROSERIE"), QStringLiteral("NUMERO SERIE"), {}}},
                                 parent, QStringLiteral("DBGrid2"));
    grid->setColumnWidth(0, 240);
    grid->setColumnWidth(1, 130);
    grid->setColumnWidth(4, 220);
    return grid;
}

LPENDIENTE::LPENDIENTE(QWidget* parent)
    : ListingWindow(QStringLiteral("LPENDIENTE"), QStringLiteral("LPENDIENTE"),
                    QStringLiteral("Entradas Pendientes de Retirar"), parent)
{
    bind(Command::Imprime, [this] { IMPRIME(); });

    // The table control starts on the pending-tickets condition rather than the whole table.
    HISTORIAL = tableControl(QStringLiteral("ENTRADAS"), pendingTickets(), {}, this, QStringLiteral("HISTORIAL"));
    DBGrid2 = ticketListGrid(HISTORIAL, this);
    CandyHCommand8 = commandButton(QStringLiteral("CandyHCommand8"), QStringLiteral("Imprime el Listado F7"),
                                   QStringLiteral("Saca una copia Impresa del Listado F7"));
    connect(CandyHCommand8, &QPushButton::clicked, this, &LPENDIENTE::IMPRIME);

    auto* top = new QHBoxLayout;
    // The stretch pushes the print button to the right edge.
    top->addStretch(1);
    top->addWidget(CandyHCommand8);
    setRows(top, DBGrid2);
}

LPENDIENTE::~LPENDIENTE() = default;

void LPENDIENTE::activated()
{
    // A db::Error from reading the rows is caught and shown by showFailure. It does not leave
    // activated(), so the window stays open with whatever rows it had.
    try {
        showRows(*HISTORIAL, QStringLiteral("ENTRADAS"), pendingTickets());
    } catch (const db::Error& e) {
        showFailure(e, this);
    }
}

// The print follows the rows currently in the recordset.
QStringList LPENDIENTE::lines() const { return rowLines(HISTORIAL->recordset(), ticketLine); }

void LPENDIENTE::IMPRIME()
{
    // Printed under the name "LPENDIENTE", with the pending title over the shared ticket layout.
    printRows(QStringLiteral("LPENDIENTE"), ticketLayout(QStringLiteral("    LISTADO ENTRADAS PENDIENTES DE RETIRAR")),
              lines(), this);
}

} // namespace zentrafix
