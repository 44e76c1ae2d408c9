/*
 * Two modal pickers, each built on the stack over its owner and run with exec before it answers.
 * One is a calendar that answers whatever date it holds; the other is a code list that answers the
 * first column of the accepted row.
 */
#include "colektra/filtro/selectores.h"

#include "colektra/base/cargar_lista.h"
#include "colektra/base/listas.h"
#include "colektra/base/ventanas.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace colektra {

QDate ElegirFecha(QWidget* dueno, const QDate& inicial)
{
    QDialog ventana(dueno);
    ventana.setWindowTitle(QStringLiteral("Calendario"));
    auto* Calendar1 = new QCalendarWidget(&ventana);
    Calendar1->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());
    auto* botones = new QDialogButtonBox(&ventana);
    QPushButton* Aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(Calendar1);
    capa->addWidget(botones);
    QObject::connect(Aceptar, &QPushButton::clicked, &ventana, &QDialog::accept);
    // Activating a day, by double-click or Enter, closes the calendar just like the button.
    QObject::connect(Calendar1, &QCalendarWidget::activated, &ventana, &QDialog::accept);
    CentrarFormulario(&ventana);
    ventana.exec();
    // Read even when the window was closed without accepting. The calendar is still alive because
    // the dialog lives until this function returns.
    return Calendar1->selectedDate();
}

QString ElegirCodigo(QWidget* dueno, db::Recordset& filas)
{
    QDialog ventana(dueno);
    ventana.setWindowTitle(QStringLiteral("Consulta"));
    auto* Consulta = new QTreeWidget(&ventana);
    EstiloLista(Consulta);
    Consulta->resize(480, 300);
    CargarLista(filas, Consulta, true);
    auto* botones = new QDialogButtonBox(&ventana);
    QPushButton* Aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton* Cancelar = botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(Consulta);
    capa->addWidget(botones);
    // Clicking a heading sorts the list by that column.
    QObject::connect(Consulta->header(), &QHeaderView::sectionClicked, Consulta,
                     [Consulta](int columna) { OrdenarLista(Consulta, columna); });
    QString valor;
    // With no current row nothing happens and the window stays open, so an accepted window always
    // has `valor` set.
    const auto aceptar = [&] {
        if (QTreeWidgetItem* fila = Consulta->currentItem()) {
            valor = fila->text(0);
            ventana.accept();
        }
    };
    QObject::connect(Aceptar, &QPushButton::clicked, &ventana, aceptar);
    QObject::connect(Consulta, &QTreeWidget::itemDoubleClicked, &ventana, aceptar);
    QObject::connect(Cancelar, &QPushButton::clicked, &ventana, &QDialog::reject);
    ventana.resize(520, 380);
    CentrarFormulario(&ventana);
    return ventana.exec() == QDialog::Accepted ? valor : QString();
}

} // namespace colektra
