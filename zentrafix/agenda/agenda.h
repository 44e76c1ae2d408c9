#pragma once
#include "zentrafix/agenda/agenda_day.h"

#include <QDate>
#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QPlainTextEdit;
class QToolButton;

namespace zentrafix {

class SpinButton;

// The day agenda (caption "Agenda"): a month calendar and, for the chosen day, its timed
// notes, kept in one file per day in the program's data folder. Prints a day's visits or
// those of every day in an interval.
class agenda : public QWidget {
    Q_OBJECT
public:
    // `today` decides the month shown first and the highlighted day; `folder` holds the day
    // files (the program's data folder when empty).
    explicit agenda(QWidget* parent = nullptr, const QDate& today = QDate::currentDate(), const QString& folder = {});
    ~agenda() override;

    // Opens the agenda, or brings the open one to the front: as a child window of the main
    // window's area when one is given (fixed border, no minimise or maximise button),
    // else as a window of its own. What the menu "Miscelanea" item "Agenda" and the
    // left-hand button "Agenda" call.
    static agenda* open(QMdiArea* area = nullptr);
    static agenda* openWindow(); // the open agenda, if any

    int displayedYear() const { return year_; }
    int displayedMonth() const { return month_; }
    int selectedDay() const { return selectedDay_; }
    QDate selectedDate() const;
    QString folder() const { return folder_; }
    const AgendaDay& day() const { return day_; }

    void DIBUJA_MES();
    void Form_Activate();

    void Cell_Click(int cell);
    void List1_Click(int row);
    void Combo1_Click();
    void Spin1_SpinUp();
    void Spin1_SpinDown();
    void Inserta_Click();    // insert the note
    void Borra_Click();      // write the day without the note taken out of the list
    void ImprimeDia_Click(); // print the day's visits
    void Intervalo_Click();  // show the interval panel
    void Inicia_Click();     // print the interval
    void Anula_Click();      // hide the interval panel

    QLabel* ANO;
    SpinButton* Spin1;
    QComboBox* Combo1; // month
    QComboBox* Combo2; // hour
    QPlainTextEdit* Text1;
    QListWidget* List1;
    QToolButton* Inserta;
    QToolButton* Borra;
    QToolButton* ImprimeDia;
    QToolButton* Intervalo;
    QFrame* listado;
    QLineEdit* Desde;
    QLineEdit* Hasta;
    QToolButton* Inicia;
    QToolButton* Anula;
    std::array<QLabel*, 7> headings{};
    std::array<QLabel*, 42> cells{};

    static constexpr int kNoteLength = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void paintCell(int cell, bool selected, bool bold);
    void loadDay();
    void showItems();
    void setHourNow();
    void writeDay();
    void setEditingEnabled(bool enabled);

    QDate today_;
    QString folder_;
    int year_ = 0;
    int month_ = 0;
    int selectedDay_ = 0;
    int selectedCell_ = -1;
    AgendaDay day_;
};

} // namespace zentrafix
