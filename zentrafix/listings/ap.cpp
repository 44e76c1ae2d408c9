/*
 * A listing window showing the articles whose PROVEEDOR1 equals a chosen supplier, sorted by
 * description, with a print of the rows on screen. Picking a supplier only writes it into the
 * SSPanel6 label; genera_p copies the label into supplier_, re-reads the table, then filters and
 * sorts. supplier_ is what both the filter and the print title use, and "-1" in it marks that no
 * supplier has been listed. Each activation resets it to "-1" and re-reads the table.
 */
#include "zentrafix/listings/ap.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/masters/picker_config.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zentrafix {

AP::AP(QWidget* parent)
    : ListingWindow(QStringLiteral("AP"), QStringLiteral("AP"), QStringLiteral("Artículos por Proveedores"), parent)
{
    bind(Command::Nuevo, [this] { genera_p(); });
    bind(Command::Busca, [this] { busca_p(); });
    bind(Command::Imprime, [this] { IMPRIME_P(); });

    TARTICULOS2 = tableControl(QStringLiteral("ARTICULOS"), this, QStringLiteral("TARTICULOS2"));
    const forms::FieldFormat money = amountFormat(QStringLiteral("##,###,###.##"));
    const forms::FieldFormat stock = amountFormat(QStringLiteral("##,###.##"));
    // Six fixed columns, then EXISTENCIAS2 to EXISTENCIAS5 and MINIMO, eleven in all; column 1,
    // widened below, is DESCRIPCION.
    QList<forms::RecordsetModel::Column> columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), {}},
        {QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION"), {}},
        {QStringLiteral("COSTO1"), QStringLiteral("COSTO"), money},
        {QStringLiteral("PVP1"), QStringLiteral("P.V.P."), money},
        {QStringLiteral("IVA"), QStringLiteral("%IVA"), money},
        {QStringLiteral("EXISTENCIAS"), QStringLiteral("ALM. 1"), stock},
    };
    for (int i = 2; i <= 5; ++i)
        columns.append({QStringLiteral("EXISTENCIAS%1").arg(i), QStringLiteral("ALM. %1").arg(i), stock});
    columns.append({QStringLiteral("MINIMO"), QStringLiteral("MINIMO"), {}});
    DBGrid2 = boundGrid(TARTICULOS2, columns, this, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnWidth(1, 260);

    auto* label = new QLabel(QStringLiteral("Proveedor"), this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    SSPanel6 = new QLabel(this);
    SSPanel6->setObjectName(QStringLiteral("SSPanel6"));
    SSPanel6->setFrameShape(QFrame::Panel);
    SSPanel6->setFrameShadow(QFrame::Sunken);
    SSPanel6->setMinimumWidth(150);
    CandySphere1 = new QToolButton(this);
    CandySphere1->setObjectName(QStringLiteral("CandySphere1"));
    CandySphere1->setText(QStringLiteral("..."));
    CandySphere1->setToolTip(QStringLiteral("Selecciona el proveedor F11"));
    CandyHCommand3 = commandButton(QStringLiteral("CandyHCommand3"), QStringLiteral("Genera el listado F2"),
                                   QStringLiteral("Genera el listado y lo muestra en pantalla"));
    CandyHCommand4 = commandButton(QStringLiteral("CandyHCommand4"), QStringLiteral("Imprime F7"),
                                   QStringLiteral("Imprime el listado que se encuentra en pantalla "));
    connect(CandySphere1, &QToolButton::clicked, this, &AP::busca_p);
    connect(CandyHCommand3, &QPushButton::clicked, this, &AP::genera_p);
    connect(CandyHCommand4, &QPushButton::clicked, this, &AP::IMPRIME_P);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(SSPanel6, 1);
    top->addWidget(CandySphere1);
    top->addWidget(CandyHCommand3);
    top->addWidget(CandyHCommand4);
    setRows(top, DBGrid2);
}

AP::~AP() = default;

void AP::activated()
{
    // The reset comes before the re-read, so the filter below is on PROVEEDOR1 equal to "-1", and
    // a print made now gets an empty supplier in its title.
    supplier_ = QStringLiteral("-1");
    // If the table cannot be read again, the window keeps its previous filter and order.
    if (!readAgain(*TARTICULOS2, this))
        return;
    FILTRO_P();
    ORDENA_P();
}

void AP::busca_p()
{
    if (!Picker::choose(PickerId::buscaproveedores, this))
        return; // cancelled: the supplier shown stays, and so do its rows
    // Only the label changes here; the grid keeps the rows of the last supplier listed until
    // genera_p runs.
    SSPanel6->setText(Program::instance().DATO_ELEGIDO.toString());
}

void AP::genera_p()
{
    // A blank or all-space label is refused with a message, leaving supplier_ and the rows as they
    // were.
    if (SSPanel6->text().trimmed().isEmpty()) {
        Aviso(QStringLiteral("Seleccione primero el proveedor"), forms::vbOKOnly, this);
        return;
    }
    // The label text is copied untrimmed; from here on this value drives FILTRO_P and the print
    // title.
    supplier_ = SSPanel6->text();
    if (!readAgain(*TARTICULOS2, this))
        return;
    // Filtering comes before sorting, the same order as in activated().
    FILTRO_P();
    ORDENA_P();
}

void AP::FILTRO_P()
{
    zentrafix::FILTRO(*TARTICULOS2, db::eq(QStringLiteral("PROVEEDOR1"), supplier_), TableRefusal::Plain, this);
}

void AP::ORDENA_P() { zentrafix::ORDENA(*TARTICULOS2, QStringLiteral("DESCRIPCION"), nullptr, this); }

// Each row of the recordset currently shown is formatted by apLine, so the print follows the
// filter in force, not a fresh read.
QStringList AP::lines() const { return rowLines(TARTICULOS2->recordset(), apLine); }

// The title names the supplier whose rows are listed, not one picked since.
void AP::IMPRIME_P()
{
    // The "-1" marker becomes an empty string so that no such value appears in the printed title.
    const QString listed = supplier_ == QLatin1String("-1") ? QString() : supplier_;
    printRows(QStringLiteral("AP"), apLayout(listed), lines(), this);
}

} // namespace zentrafix
