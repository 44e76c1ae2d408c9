#pragma once
#include <QMainWindow>

class QAction;
class QFrame;
class QMenu;

namespace forms {
class BoundCombo;
class DataControl;
}

namespace teachers::classroom {

// The class window: one class of the shown schedule. It takes the main window's place
// while it is open and gives it back when it closes.
class frmClasse : public QMainWindow {
    Q_OBJECT
public:
    explicit frmClasse(QWidget* parent = nullptr);
    ~frmClasse() override;

    forms::DataControl* DataClasse = nullptr;     // the schedule's classes
    forms::BoundCombo* DBComboClasse = nullptr;   // the class shown, listed from DataClasse
    QString DBComboClasseTag;                     // its IDClass
    QFrame* Frame1 = nullptr;
    QWidget* PctTables = nullptr;        // the seating plan
    QWidget* PctLoupe = nullptr;         // the plan's overview; takes the focus on opening

    QMenu* MenuClasse = nullptr;
    QAction* Menu = nullptr;             // "&Exit"
    QMenu* MenuAide = nullptr;
    QAction* MenuHelpContextual = nullptr;
    QAction* MenuHelpOn = nullptr;
    QAction* MenuHelpContents = nullptr;

    // Opens on the class of that name of the main window's schedule.
    void Form_Load(const QString& className);
    void Form_Unload();
    void DBComboClasse_Change();

    // The window that is open, if any.
    static frmClasse* current();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool unloaded_ = false;
};

} // namespace teachers::classroom
