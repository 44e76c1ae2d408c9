#pragma once
#include <QDialog>
#include <map>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace teachers {
class EmploiForm;
class Label;
class Line;
class Picture;
class Shape;
class Timer;
class WeekGrid;
} // namespace teachers

namespace teachers::wizard {

class Gauge;
class TimePicks;

// The schedule builder wizard: over the whole screen, a control panel and a copy of the main
// window's week grid. Step 1 (time picks) picks a lesson's start and length and lays it on a
// day, or on every day, by moving the pointer over the day and clicking; step 2 (classes)
// names the schedule and paints class names onto the lessons; Save writes the schedule. It
// builds a new schedule when the main window's grid says so, else changes the one shown.
class frmWizard : public QDialog {
    Q_OBJECT
public:
    explicit frmWizard(EmploiForm& main);
    ~frmWizard() override;

    // The control panel
    QWidget* Picture2 = nullptr;
    std::map<int, QWidget*> PctBelow; // the time bars: 0 morning, 1 afternoon
    std::map<int, Picture*> ImgBelow; // a bar's empty picture
    std::map<int, QWidget*> PctAbove; // the picked part of a bar
    std::map<int, Picture*> AMPM;     // a bar's full picture, shown up to the picked part
    std::map<int, Label*> LblHour;    // a bar's picked start
    Picture* PctLeft = nullptr;
    std::map<int, QRadioButton*> HeureOption; // 0 morning, 1 afternoon
    Gauge* Progress = nullptr;
    QScrollBar* HScroll1 = nullptr; // the length in five-minute steps
    Label* LblHDebut = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CmdHelp = nullptr;
    Picture* ImgSched = nullptr;
    QLineEdit* Titre = nullptr; // the schedule's name
    Label* LblClasse = nullptr;
    QComboBox* ComboClasse = nullptr; // the class given to the lessons clicked
    Picture* ImgBack = nullptr;

    // The week grid
    QWidget* Picture1 = nullptr;
    Picture* FondImage = nullptr;
    std::map<int, Shape*> HeureShape; // 8..18
    std::map<int, Label*> HLabel;
    std::map<int, Line*> LundLine;
    std::map<int, Shape*> JourShape; // 2..7
    std::map<int, Label*> jourlabel; // a day's column: where its lessons are dropped
    Picture* Image1 = nullptr;       // drops a lesson on every day
    std::map<int, Label*> Brique;    // the lessons by number; 0 is the hidden template
    Timer* Timer1 = nullptr;         // gives up a placement left waiting a minute
    QMenu* MenuVireBrique = nullptr;
    QAction* MenuDeleteBrique = nullptr;

    // The day whose placement began last (0 before any), the lesson the popup menu acts on,
    // and whether a lesson's popup menu was opened since (the next drop is then swallowed).
    int DraggedDay = 0;
    int ClickedBrique = 0;
    bool PopupOpened = false;

    void Form_Load();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCancel_Click();
    void CmdHelp_Click();
    void HeureOption_Click(int index);
    void HScroll1_Change();
    void ShowPickedHour(int bar, double x);
    void Timer1_Timer();
    void MenuDeleteBrique_Click();

    WeekGrid& grid() const { return *grid_; }
    TimePicks& picks() const { return *picks_; }
    bool inTimePicks() const;
    // Every way the wizard closes (Save, Cancel, Esc, the close box) comes here.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildPanel();
    void buildBars();
    void buildMenu();
    void buildGrid();
    void loadGrid();
    void copySchedule();
    void showStep(int step);
    bool checksPass();
    void SaveSchedule();
    void Form_Unload();

    // Placing lessons (the pointer over a day or the lightning icon arms a placement; the
    // next click there drops it).
    void beginPlacement(int day);
    void cancelPlacement();
    void dropPlacement(int day);
    void showPlacementIcon();
    QWidget* placementTarget(int day) const;
    void askEndOfDay(const std::vector<int>& added);

    // Lessons
    void drawBrique(int index);
    void eraseBrique(int index);
    void paintBrique(int index);
    void Brique_MouseDown(int index, Qt::MouseButton button);
    void Brique_MouseMove(int index);
    void paintClassName(int index);

    EmploiForm& main_;
    WeekGrid* grid_ = nullptr;
    TimePicks* picks_ = nullptr;
    int armedOn_ = -1; // the target of the armed placement: a day, or kAllDays
    bool unloaded_ = false;
};

// The day number of the lightning icon's placement: every day.
inline constexpr int kAllDays = 0;

// Lets the main window's Schedule menu open the wizard.
void installScheduleWizard();

} // namespace teachers::wizard
