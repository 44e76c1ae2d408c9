#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace teachers {
class Label;
class Picture;
} // namespace teachers

namespace teachers::classroom {
class frmClasse;
}

namespace teachers::exams {

class GradeMeter;
struct ExamEntry;

// The exam entry window: every pupil of the class with the grade given on the meter (or
// "Abs."), and the exam's name, date and coefficient. It creates an exam, or modifies the
// one the exam results window shows when the class window's modify flag is "oui".
class frmNotesNew : public QDialog {
    Q_OBJECT
public:
    frmNotesNew(classroom::frmClasse& classe, QWidget* owner);

    Label* LblClassName = nullptr; // a long name ends in "…", whole in its tool tip
    QLineEdit* TxtExam = nullptr;
    QLineEdit* TxtDate = nullptr; // mmddyyyy
    QLineEdit* TxtCoeff = nullptr;
    // Columns: grade as entered, pupil's name, IDPupil, points of a letter.
    QTableWidget* MSFlexGrid1 = nullptr;
    GradeMeter* Picture1 = nullptr;
    QLabel* PctScreen = nullptr; // the grade under the pointer
    QLabel* PctName = nullptr;   // the current pupil
    Picture* ImgTelecom = nullptr;
    QPushButton* CmdAbs = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdHelp = nullptr;

    void Form_Load();
    // The meter's grade for the current pupil (left button), then the next pupil.
    void RecordGrade(Qt::MouseButton button);
    void CmdAbs_Click();
    void CmdSave_Click();
    // Writes the checked exam, refreshes the windows that list exams and closes.
    void SaveNotes();
    QString Note() const;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nextPupil();
    void showPupil();
    ExamEntry entry() const;
    bool modifying() const;

    classroom::frmClasse& classe_;
    bool unloaded_ = false;
};

} // namespace teachers::exams
