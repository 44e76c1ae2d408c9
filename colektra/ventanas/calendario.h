#pragma once
#include <QDate>
#include <QDialog>
#include <optional>

class QCalendarWidget;
class QPushButton;

namespace colektra {

// The date picker: a month calendar, weeks from Monday, to choose one date from. Shared by
// the card windows and the filter window.
class Calendario : public QDialog {
    Q_OBJECT
public:
    explicit Calendario(QWidget* parent = nullptr);

    QCalendarWidget* Calendar1;
    QPushButton* Aceptar;

    void Aceptar_Click();
    void Calendar1_DblClick();
};

// Shows the calendar over `dueno` and waits: the date chosen with Aceptar or a double
// click, or nothing when the window was closed otherwise. The first pick of a run starts
// at today, every later one at the date chosen last, whoever asked for it.
std::optional<QDate> ElegirFecha(QWidget* dueno);

} // namespace colektra
