/*
 * Lists clients between two CLIENTE bounds typed as text. The Nuevo command or the generate button
 * reads CLIENTES again and filters it to the range. The Imprime command or the print button prints
 * one lclienteLine per row on the grid. On activation the boxes are reset to "0" and "ZZZ", and
 * the grid is narrowed to CLIENTE "-1" until a list is generated.
 */
#include "zentrafix/listings/lcliente.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/db/error.h"
#include "platform/forms/data_control.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zentrafix {

LCLIENTE::LCLIENTE(QWidget* parent)
    : ListingWindow(QStringLiteral("LCLIENTE"), QStringLiteral("LCLIENTE"), QStringLiteral("Listado de clientes"),
                    parent)
{
    // The Nuevo command and the "Genera el Listado F2" button both run genera.
    bind(Command::Nuevo, [this] { genera(); });
    bind(Command::Imprime, [this] { IMPRIME(); });

    // HISTORIAL is the control over the CLIENTES table. The grid, the filters and the printed
    // lines all read its recordset.
    HISTORIAL = tableControl(QStringLiteral("CLIENTES"), this, QStringLiteral("HISTORIAL"));
    DBGrid2 = boundGrid(HISTORIAL,
                        {{QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), {}},
                         {QStringLiteral("DIRECCION"), QStringLiteral("DIRECCION"), {}},
                         {QStringLiteral("POBLACION"), QStringLiteral("POBLACION"), {}},
                         {QStringLiteral("TELEFONOS"), QStringLiteral("TELEFONOS"), {}},
                         {QStringLiteral("DNI"), QStringLiteral("DNI/CIF"), {}}},
                        this, QStringLiteral("DBGrid2"));
    // Only the first four columns get widths; DNI keeps the grid's default.
    DBGrid2->setColumnWidth(0, 240);
    DBGrid2->setColumnWidth(1, 240);
    DBGrid2->setColumnWidth(2, 160);
    DBGrid2->setColumnWidth(3, 140);

    auto* panel = new QGroupBox(QStringLiteral("Cliente a consultar"), this);
    Text1 = new QLineEdit(panel);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(panel);
    Text2->setObjectName(QStringLiteral("Text2"));
    selectAllOnFocus(Text1);
    selectAllOnFocus(Text2);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(Text1, 1);
    panelLayout->addWidget(Text2, 1);

    CandyHCommand8 = commandButton(QStringLiteral("CandyHCommand8"), QStringLiteral("Genera el Listado F2"),
                                   QStringLiteral("Genera el listado"));
    CandySphere2 = new QToolButton(this);
    CandySphere2->setObjectName(QStringLiteral("CandySphere2"));
    CandySphere2->setText(QStringLiteral("Imprime"));
    CandySphere2->setToolTip(QStringLiteral("Saca una copia impresa del listado F7"));
    connect(CandyHCommand8, &QPushButton::clicked, this, &LCLIENTE::genera);
    connect(CandySphere2, &QToolButton::clicked, this, &LCLIENTE::IMPRIME);

    auto* top = new QHBoxLayout;
    top->addWidget(panel, 1);
    top->addWidget(CandyHCommand8);
    top->addWidget(CandySphere2);
    setRows(top, DBGrid2);
}

LCLIENTE::~LCLIENTE() = default;

void LCLIENTE::activated()
{
    // The defaults are compared as text, so "0" to "ZZZ" spans names that start with a digit or a
    // letter up to "ZZZ".
    Text1->setText(QStringLiteral("0"));
    Text2->setText(QStringLiteral("ZZZ"));
    // If the table cannot be read again, the window stops here and applies no filter.
    if (!readAgain(*HISTORIAL, this))
        return;
    // This condition narrows the grid to clients named "-1" rather than showing the whole table on
    // opening.
    FILTRO(db::eq(QStringLiteral("CLIENTE"), QStringLiteral("-1")));
}

void LCLIENTE::genera()
{
    if (!readAgain(*HISTORIAL, this))
        return;
    // The lower bound is applied, then the upper one. Both compare CLIENTE as text, so bounds
    // given in the wrong order leave nothing in range.
    FILTRO(db::ge(QStringLiteral("CLIENTE"), Text1->text()));
    FILTRO(db::le(QStringLiteral("CLIENTE"), Text2->text()));
}

// Every filter goes through the shared FILTRO on HISTORIAL with TableRefusal::Plain.
void LCLIENTE::FILTRO(const db::Condition& filter) { zentrafix::FILTRO(*HISTORIAL, filter, TableRefusal::Plain, this); }

// One line per row of the recordset, so a print follows the rows the grid currently shows.
QStringList LCLIENTE::lines() const { return rowLines(HISTORIAL->recordset(), lclienteLine); }

// Prints under the name "LCLIENTE" with the client layout.
void LCLIENTE::IMPRIME() { printRows(QStringLiteral("LCLIENTE"), lclienteLayout(), lines(), this); }

} // namespace zentrafix
