#pragma once
#include "teachers/classroom/seating_plan.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolBar;

namespace forms {
class BoundCombo;
class DataControl;
} // namespace forms

namespace teachers {
class Picture;
class Timer;
} // namespace teachers

namespace teachers::classroom {

class ClassSession;

// The class window: one class of the shown schedule on its seating plan, with its exams
// and pupils, the hub from which the classroom wizard and the marks windows open. It takes
// the main window's place while it is open and gives it back when it closes.
class frmClasse : public QMainWindow, public SeatingPlan {
    Q_OBJECT
public:
    explicit frmClasse(QWidget* parent = nullptr);
    ~frmClasse() override;

    // The state the windows around this one read and write.
    ClassSession* session() const { return session_; }

    // Cool bar
    QToolBar* CoolBar1 = nullptr;
    forms::BoundCombo* DBComboClasse = nullptr; // the class shown, listed from DataClasse
    QPushButton* CmdPupils = nullptr;           // n & " pupils"
    forms::BoundCombo* DBComboEliste = nullptr; // the class's pupils, listed from DataEliste

    // Below the cool bar
    QFrame* Frame1 = nullptr;
    Picture* Image1 = nullptr;        // the plan's floor
    QPushButton* CmdBureau = nullptr; // "My desk"
    QLabel* Label1 = nullptr;
    forms::BoundCombo* DBComboExam = nullptr; // the class's exams, listed from DataExamen

    forms::DataControl* DataClasse = nullptr;
    forms::DataControl* DataExamen = nullptr;
    forms::DataControl* DataEliste = nullptr;
    QPixmap ImgTelec;        // the handheld frame of the marks windows
    Timer* Timer1 = nullptr; // opens a window once the current event is over

    // Menus
    QMenu* MenuClasse = nullptr;
    QAction* MenuModifier = nullptr;
    QAction* MenuSuppr = nullptr;
    QAction* Menu = nullptr; // "&Exit"
    QMenu* MenuExam = nullptr;
    QAction* MenuAddNew = nullptr;
    QMenu* MenuAide = nullptr;
    QAction* MenuHelpContextual = nullptr;
    QAction* MenuHelpOn = nullptr;
    QAction* MenuHelpContents = nullptr;
    QMenu* MenuProf = nullptr; // the desk's pop-up
    QAction* MenuAddNote = nullptr;
    QAction* MenuEmailAll = nullptr;
    QMenu* MenuEleves = nullptr; // a pupil's pop-up
    QAction* MenuEmail = nullptr;

    // Addresses gathered by the right-clicks, for the mail commands.
    QString EmailEleve;
    QString EmailPremier;
    QString EmailCopies;

    // The windows of the marks that this one opens; until they are installed the entries
    // that open them say so.
    static inline std::function<void(frmClasse&)> FrmMarksOpener;      // the exam results
    static inline std::function<void(frmClasse&)> frmNoteElevesOpener; // the pupil grades
    static inline std::function<void(frmClasse&)> NewExamStarter;      // a new exam

    // Opens on the class of that name of the main window's schedule.
    void Form_Load(const QString& className);
    void Form_Unload();
    void DBComboClasse_Change();
    void DBComboEliste_Change();
    void DBComboExam_Change();
    void Timer1_Timer();
    void BtnEleve_Click(int index);
    void BtnEleve_MouseDown(int index); // right button
    void CmdBureau_Click();
    void CmdBureau_MouseDown(); // right button
    void MenuClasse_Click();
    void MenuModifier_Click();
    void MenuSuppr_Click();
    void MenuExam_Click();
    void MenuAddNew_Click();
    void MenuProf_Click();
    void MenuEmail_Click();
    void MenuEmailAll_Click();

    // Makes pupil button index (after the last one when index is 0) on the plan.
    PlanButton* addPupilButton(int index = 0);
    void removePupilButtons();

    // The window that is open, if any.
    static frmClasse* current();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildPlan();
    void showClassless();
    void showLater(const std::function<void(frmClasse&)>& opener);

    ClassSession* session_ = nullptr;
    bool unloaded_ = false;
};

// Puts the class named in the window's class list on it: its key and grading code, its
// exams and pupils in the lists, one button per pupil on the plan; a class without pupils
// opens the classroom wizard once the current event is over.
void LoadClass(frmClasse& window);

} // namespace teachers::classroom
