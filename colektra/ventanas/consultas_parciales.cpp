/*
 * A modal code picker. The constructor places a list and two buttons in twips and wires header
 * clicks to sorting. ElegirCodigo fills the list from a record set with equal column widths, runs
 * the window, and then reads cancelada() and ValorSeleccionado. Aceptar_Click and reject set both
 * of these before the window closes.
 */
#include "colektra/ventanas/consultas_parciales.h"

#include "colektra/ventanas/cargar_lista.h"
#include "colektra/ventanas/listas.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/forms/twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace colektra {

ConsultasParciales::ConsultasParciales(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConsultasParciales"));
    setWindowTitle(QString::fromUtf8("Seleccione una opción"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(forms::twipsToPixels(4110, 5280));
    Consulta = new QTreeWidget(this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Consulta->setGeometry(forms::twipsRect(0, 0, 4092, 4428));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Cancelar->setGeometry(forms::twipsRect(816, 4464, 1600, 800));
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setGeometry(forms::twipsRect(2448, 4464, 1600, 800));
    setTabOrder(Consulta, Aceptar);
    setTabOrder(Aceptar, Cancelar);
    Aceptar->setDefault(true);

    connect(Aceptar, &QPushButton::clicked, this, &ConsultasParciales::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &ConsultasParciales::Cancelar_Click);
    // A click on a column header sorts by that column, turning the order round on each click.
    connect(Consulta->header(), &QHeaderView::sectionClicked, this, &ConsultasParciales::Consulta_ColumnClick);
    connect(Consulta, &QTreeWidget::itemDoubleClicked, this, &ConsultasParciales::Consulta_DblClick);

    EstiloLista(Consulta);
    CentrarFormulario(this);
}

void ConsultasParciales::Aceptar_Click()
{
    // Without a chosen row the earlier value stands; with none at all nothing was chosen.
    QTreeWidgetItem* fila = Consulta->currentItem();
    if (fila)
        ValorSeleccionado = fila->text(0);
    // In a fresh window ValorSeleccionado starts empty. Aceptar with no current row therefore
    // marks the pick cancelled, and ElegirCodigo answers nothing.
    cancelada_ = !fila && ValorSeleccionado.isEmpty();
    accept();
}

void ConsultasParciales::Cancelar_Click() { reject(); }

void ConsultasParciales::reject()
{
    // Clearing here makes Escape, the close box and Cancelar all leave "" behind.
    ValorSeleccionado.clear();
    cancelada_ = true;
    QDialog::reject();
}

void ConsultasParciales::Consulta_ColumnClick(int columna) { OrdenarLista(Consulta, columna); }

void ConsultasParciales::Consulta_DblClick() { Aceptar_Click(); }

std::optional<QString> ElegirCodigo(QWidget* dueno, db::Recordset& filas)
{
    ConsultasParciales ventana(dueno);
    // A read failure throws here, before the window is shown.
    CargarLista(filas, ventana.Consulta, true);
    // The exec result is not needed, because cancelada() alone decides the answer.
    ventana.exec();
    if (ventana.cancelada())
        return std::nullopt;
    return ventana.ValorSeleccionado;
}

} // namespace colektra
