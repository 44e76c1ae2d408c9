/*
 * A stock listing window: a grid of code, description and stock over ARTICULOS above the two-tab
 * range editor. genera re-reads the table, then narrows it with a lower and an upper bound on the
 * field of the tab shown and sorts by that field. Activation only applies a CODIGO = "-1" filter
 * without re-reading. Printing formats the rows currently in the grid.
 */
#include "zentrafix/listings/existencias.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/listings/article_range.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/forms/data_control.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zentrafix {

EXISTENCIAS::EXISTENCIAS(QWidget* parent)
    : ListingWindow(QStringLiteral("EXISTENCIAS"), QStringLiteral("EXISTENCIAS"),
                    QStringLiteral("Listado de existencias"), parent)
{
    bind(Command::Nuevo, [this] { genera(); });
    bind(Command::Imprime, [this] { IMPRIME(); });

    TARTICULOS = tableControl(QStringLiteral("ARTICULOS"), this, QStringLiteral("TARTICULOS"));
    DBGrid1 = boundGrid(TARTICULOS,
                        {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), {}},
                         {QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION"), {}},
                         {QStringLiteral("EXISTENCIAS"), QStringLiteral("EXISTENCIAS"), {}}},
                        this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnWidth(0, 160);
    DBGrid1->setColumnWidth(1, 360);

    SSTab1 = articleRangeTabs(this, QStringLiteral("Código "), Text1);
    CandyHCommand1 = commandButton(QStringLiteral("CandyHCommand1"), QStringLiteral("Listar F2"),
                                   QStringLiteral("Genera el Listado"));
    CandyHCommand2 = commandButton(QStringLiteral("CandyHCommand2"), QStringLiteral("Imprimir F7"),
                                   QStringLiteral("Saca una copia impresa del listado en pantalla"));
    connect(CandyHCommand1, &QPushButton::clicked, this, &EXISTENCIAS::genera);
    connect(CandyHCommand2, &QPushButton::clicked, this, &EXISTENCIAS::IMPRIME);

    auto* top = new QHBoxLayout;
    top->addWidget(SSTab1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CandyHCommand1);
    buttons->addWidget(CandyHCommand2);
    buttons->addStretch(1);
    top->addLayout(buttons);
    setRows(top, DBGrid1);
}

EXISTENCIAS::~EXISTENCIAS() = default;

// The table is not read again here; genera does that.
void EXISTENCIAS::activated() { FILTRO(db::eq(QStringLiteral("CODIGO"), QStringLiteral("-1"))); }

void EXISTENCIAS::genera()
{
    // If the re-read fails, no range is applied and the grid keeps its previous rows.
    if (!readAgain(*TARTICULOS, this))
        return;
    const ArticleRange range = articleRange(SSTab1, Text1);
    // The lower and upper bounds are applied as two filters, one after the other; with the code
    // tab's defaults this means CODIGO from "0" up to "ZZZ".
    FILTRO(db::ge(range.field, range.from));
    FILTRO(db::le(range.field, range.to));
    // Sorting uses the same field as the range, so a description range lists rows in description
    // order.
    ORDENA(range.field);
}

void EXISTENCIAS::FILTRO(const db::Condition& filter)
{
    zentrafix::FILTRO(*TARTICULOS, filter, TableRefusal::Plain, this);
}

void EXISTENCIAS::ORDENA(const QString& field) { zentrafix::ORDENA(*TARTICULOS, field, nullptr, this); }

QStringList EXISTENCIAS::lines() const { return rowLines(TARTICULOS->recordset(), existenciasLine); }

// The print uses lines(), so it shows exactly the rows left by the last filter and sort.
void EXISTENCIAS::IMPRIME() { printRows(QStringLiteral("EXISTENCIAS"), existenciasLayout(), lines(), this); }

} // namespace zentrafix
