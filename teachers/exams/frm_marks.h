#pragma once
#include <QMainWindow>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace forms {
class BoundCombo;
class DataControl;
} // namespace forms

namespace print {
class Surface;
}

namespace teachers {
class Label;
class Picture;
} // namespace teachers

namespace teachers::classroom {
class frmClasse;
}

namespace teachers::exams {

class GradeScreen;

// The exam results window: one exam of the class open in the class window, with every
// pupil's grade, the absences, the average, best and worst grade and the exam's note. It
// takes the class window's place while it is open.
class FrmMarks : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMarks(classroom::frmClasse& classe);
    ~FrmMarks() override;

    static FrmMarks* current();

    QToolBar* CoolBar1 = nullptr;
    forms::BoundCombo* DBComboExam = nullptr; // the class's exams by name, each carrying its IDExam
    forms::DataControl* DataExam = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QAction* ButtonNew = nullptr;
    QAction* ButtonModify = nullptr;
    QAction* ButtonDelete = nullptr;
    QAction* ButtonPrint = nullptr;
    QAction* ButtonHelp = nullptr;

    QFrame* FrameMarks = nullptr;
    Picture* PctTelec = nullptr;
    GradeScreen* PctScreen = nullptr;
    Label* LblClassName = nullptr; // a long name ends in "…", whole in its tool tip
    Label* LblExamName = nullptr;  // as the class name
    QLabel* LblDateValue = nullptr;
    QLabel* LblCoeffValue = nullptr;
    QLabel* LblAverValue = nullptr;
    QLineEdit* TxtMisc = nullptr;
    QPushButton* CmdEditM = nullptr;
    QString CmdEditMTag; // "Annule" while a closing question keeps the window open
    // Columns: grade as shown, pupil's name, IDPupil, points of a letter.
    QTableWidget* MSFlexGrid1 = nullptr;

    QMenu* MenuExam = nullptr;
    QAction* MenuNew = nullptr;
    QAction* MenuModif = nullptr;
    QAction* MenuSuppr = nullptr;
    QAction* MenuPrint = nullptr;
    QAction* MenuExit = nullptr;

    void Form_Load();
    void DBComboExam_Change();
    void MenuExam_Click();
    void MenuNew_Click();
    void MenuModif_Click();
    void CmdEditM_Click();
    void SaveMiscEx();
    void AskSaveMiscEx();
    void DeleteExam();
    void PrintExamResults(const std::shared_ptr<print::Surface>& destination);
    void MenuPrint_Click();

    // The exams listed again and the one of that key shown (after an exam was saved).
    void showSavedExam(qint64 examId);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanel();
    void buildMenus();
    void showExam(qint64 examId);
    void clearShownExam();
    void setExamCommandsEnabled(bool on);
    void setNoteEditing(bool on);

    classroom::frmClasse& classe_;
    bool unloaded_ = false;
};

} // namespace teachers::exams
