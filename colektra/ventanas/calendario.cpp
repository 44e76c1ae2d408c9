/*
 * A modal date picker. The constructor lays out a Monday-first calendar and an Aceptar button in
 * twips, and both Aceptar and activating a day accept the dialog. ElegirFecha builds a fresh
 * window on each call and starts it at the date kept from the last accepted pick.
 */
#include "colektra/ventanas/calendario.h"

#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/forms/twips.h"
#include "platform/shell/help.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QStyle>

namespace colektra {

namespace {

// The date chosen last in this run: where the next pick starts.
QDate& ultimaFecha()
{
    // A function-local static lives for the whole run and stays an invalid QDate until the first
    // accepted pick.
    static QDate fecha;
    return fecha;
}

} // namespace

Calendario::Calendario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Calendario"));
    setWindowTitle(QStringLiteral("Calendario"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(forms::twipsToPixels(4500, 3180));
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(forms::twipsRect(0, 0, 4524, 2316));
    Calendar1->setFirstDayOfWeek(Qt::Monday);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Today stands until ElegirFecha replaces it with the kept date.
    Calendar1->setSelectedDate(QDate::currentDate());
    Aceptar = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Aceptar"), this);
    Aceptar->setGeometry(forms::twipsRect(2832, 2352, 1600, 800));
    Aceptar->setDefault(true);
    connect(Aceptar, &QPushButton::clicked, this, &Calendario::Aceptar_Click);
    // activated comes from a double click or Enter on a day, so either one accepts the dialog as
    // Aceptar does.
    connect(Calendar1, &QCalendarWidget::activated, this, &Calendario::Calendar1_DblClick);
    shell::setHelpContext(this, 10);
    shell::installHelpKey(this, ficheroAyuda());
    CentrarFormulario(this);
}

void Calendario::Aceptar_Click() { accept(); }

void Calendario::Calendar1_DblClick() { Aceptar_Click(); }

std::optional<QDate> ElegirFecha(QWidget* dueno)
{
    Calendario ventana(dueno);
    if (ultimaFecha().isValid())
        ventana.Calendar1->setSelectedDate(ultimaFecha());
    if (ventana.exec() != QDialog::Accepted)
        return std::nullopt;
    // Stored only on accept, so a cancelled pick leaves the next start unchanged.
    ultimaFecha() = ventana.Calendar1->selectedDate();
    return ultimaFecha();
}

} // namespace colektra
