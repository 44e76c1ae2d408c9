#pragma once
#include <QMainWindow>
#include <map>

class QAction;
class QMenu;
class QPushButton;
class QToolBar;

namespace forms {
class BoundCombo;
class DataControl;
} // namespace forms

namespace teachers {

class Label;
class Line;
class Picture;
class Shape;
class Timer;
class WeekGrid;

// The main window: the week of the chosen schedule as a grid of hours and days with one
// brick per lesson, a clock that marks the current hour, day and time, the birthday icon,
// and the Schedule, Report and Help menus.
class EmploiForm : public QMainWindow {
    Q_OBJECT
public:
    explicit EmploiForm(QWidget* parent = nullptr);
    ~EmploiForm() override;

    // Cool bar
    QToolBar* CoolBar1 = nullptr;
    forms::BoundCombo* DBComboSched = nullptr; // the schedule shown, listed from DatPrimaryRs
    QPushButton* CmdWorkTime = nullptr;        // the week's teaching time
    forms::BoundCombo* DBCombo2 = nullptr;     // the schedule's classes, listed from DataClasse

    // The timetable panel
    QWidget* Picture1 = nullptr;
    Picture* FondImage = nullptr;
    Picture* ImageBirth = nullptr;
    std::map<int, Shape*> HeureShape; // hour boxes, 8..18
    std::map<int, Label*> HLabel;     // hour captions, 8..18
    std::map<int, Line*> LundLine;    // hour ticks, 8..18
    std::map<int, Line*> TickLine;    // the now-line, one per weekday 2..7
    std::map<int, Shape*> JourShape;  // day boxes, 2..7
    std::map<int, Label*> jourlabel;  // day captions, 2..7
    std::map<int, Label*> Brique;     // the grid's lessons by number; 0 is the hidden template
    std::map<int, Label*> BriqueCol;  // the grid's selection, from 1; 0 is the hidden template

    forms::DataControl* DatPrimaryRs = nullptr; // the schedules by name
    forms::DataControl* DataClasse = nullptr;   // the classes of the schedule shown
    Timer* Timer0 = nullptr;                    // the clock
    Timer* Timer2 = nullptr;                    // opens the class window after the current event

    // Menus
    QMenu* MenuET = nullptr;
    QAction* MenuNew = nullptr;
    QAction* MenuModifier = nullptr;
    QAction* MenuSuppr = nullptr;
    QAction* MenuQuitter = nullptr;
    QMenu* MenuReport = nullptr;
    QAction* MenuRepThis = nullptr;
    QAction* MenuRepAll = nullptr;
    QMenu* MenuAide = nullptr;
    QAction* MenuHelpOn = nullptr;
    QAction* MenuHelpContents = nullptr;
    QAction* Separateur1 = nullptr;
    QAction* MenuAbout = nullptr;

    // Load, then the handlers, named after their control and event.
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void DBComboSched_Change();
    void DBCombo2_Change();
    void MenuET_Click();
    void MenuReport_Click();
    void MenuNew_Click();
    void MenuModifier_Click();
    void MenuSuppr_Click();
    void MenuQuitter_Click();
    void MenuRepThis_Click();
    void MenuRepAll_Click();
    void MenuHelpOn_Click();
    void MenuHelpContents_Click();
    void MenuAbout_Click();
    void Timer0_Timer();
    void Timer2_Timer();
    void ImageBirth_Click();
    void Brique_MouseMove(int index);
    void BriqueCol_Click(int index);
    void HLabel_MouseMove(int index);

    void ClearHighlight();
    void RefreshClock();
    void DrawTimeLine();

    // What the week grid shows; the bricks and highlights follow it.
    WeekGrid& grid() const { return *grid_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildCoolBar();
    void buildMenus();
    void buildPanel();
    void placePanel();
    void drawBrique(int index);
    void eraseBrique(int index);
    void drawHighlights();
    void runWizard(bool newSchedule);
    void showReport(bool allSchedules);

    WeekGrid* grid_ = nullptr;
    bool unloaded_ = false;
};

} // namespace teachers
