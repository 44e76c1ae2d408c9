/*
 * Lists ENTRADAS tickets by their SALIDA value, chosen with two radio buttons: the first option
 * lists SALIDA false, the second SALIDA true. Each click reads the table again, filters it and
 * sorts by CLIENTE. Activation resets to the first option and does the same. Printing uses the
 * shared ticket line, with a title that follows the checked option.
 */
#include "zentrafix/listings/lreparado.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/listings/lpendiente.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/forms/data_control.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace zentrafix {

Lreparado::Lreparado(QWidget* parent)
    : ListingWindow(QStringLiteral("Lreparado"), QStringLiteral("LREPARADO"),
                    QStringLiteral("Entradas Reparadas y Sin Reparar"), parent)
{
    bind(Command::Imprime, [this] { IMPRIME(); });

    HISTORIAL = tableControl(QStringLiteral("ENTRADAS"), this, QStringLiteral("HISTORIAL"));
    DBGrid2 = ticketListGrid(HISTORIAL, this);

    auto* panel = new QGroupBox(QStringLiteral(" Estado de Entradas"), this);
    auto* panelLayout = new QHBoxLayout(panel);
    const char* captions[] = {"Articulos Sin reparar", "Articulos Reparados"};
    // The buttons are stored in SSOption1 under keys 0 and 1. They react to clicked, which
    // setChecked does not emit, so code that only checks a button must call SSOption1_Click
    // itself.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), panel);
        o->setObjectName(QStringLiteral("SSOption1_%1").arg(i));
        SSOption1.insert(i, o);
        panelLayout->addWidget(o);
        connect(o, &QRadioButton::clicked, this, &Lreparado::SSOption1_Click);
    }
    // The first option is checked from the start.
    SSOption1[0]->setChecked(true);
    CandyHCommand8 = commandButton(QStringLiteral("CandyHCommand8"), QStringLiteral("Imprime el Listado F7"),
                                   QStringLiteral("Saca una copia Impresa del Listado F7"));
    connect(CandyHCommand8, &QPushButton::clicked, this, &Lreparado::IMPRIME);

    auto* top = new QHBoxLayout;
    top->addWidget(panel);
    top->addStretch(1);
    top->addWidget(CandyHCommand8);
    setRows(top, DBGrid2);
}

Lreparado::~Lreparado() = default;

void Lreparado::activated()
{
    SSOption1[0]->setChecked(true);
    // setChecked alone does not refilter, so the click handler is called directly.
    SSOption1_Click();
}

void Lreparado::SSOption1_Click()
{
    // If the read fails, the filter and the sort are skipped.
    if (!readAgain(*HISTORIAL, this))
        return;
    // The first option checked gives SALIDA false; the second gives SALIDA true.
    FILTRO(db::eq(QStringLiteral("SALIDA"), !SSOption1[0]->isChecked()));
    // Sorting comes after the filter, so the rows of either option are in CLIENTE order.
    ORDENA();
}

void Lreparado::FILTRO(const db::Condition& filter)
{
    zentrafix::FILTRO(*HISTORIAL, filter, TableRefusal::Plain, this);
}

void Lreparado::ORDENA() { zentrafix::ORDENA(*HISTORIAL, QStringLiteral("CLIENTE"), nullptr, this); }

QString Lreparado::title() const
{
    return SSOption1[0]->isChecked() ? QStringLiteral("    RELACION DE ENTRADAS SIN REPARAR")
                                     : QStringLiteral("    RELACION DE ENTRADAS REPARADAS");
}

QStringList Lreparado::lines() const { return rowLines(HISTORIAL->recordset(), ticketLine); }

// Printed under the same "LPENDIENTE" name as the pending listing, with the title of the checked
// option.
void Lreparado::IMPRIME() { printRows(QStringLiteral("LPENDIENTE"), ticketLayout(title()), lines(), this); }

} // namespace zentrafix
