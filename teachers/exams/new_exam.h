#pragma once
#include <QDialog>
#include <map>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace teachers::classroom {
class frmClasse;
}

namespace teachers::exams {

// Starts a new exam of the class open in the class window: straight into exam entry when
// the class has exams, else through the choice of its grading system first.
void NewExam(classroom::frmClasse& classe);

// Shows the exam entry window modally over `owner` (the class window, or the exam results
// window for a modification).
void ShowExamEntry(classroom::frmClasse& classe, QWidget* owner);

// The grading-system dialog. OK stores the choice at once; OK and Cancel then slide the
// dialog off the screen, and it ends when it has left it.
class FrmNotation : public QDialog {
    Q_OBJECT
public:
    explicit FrmNotation(classroom::frmClasse& classe);

    QLabel* Label1 = nullptr;
    QGroupBox* FrameSys = nullptr;
    std::map<int, QRadioButton*> OptionNotation; // by GradSys, 1 ... 4
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QTimer* TmrClose = nullptr;
    int slides = 0; // moves made by the closing slide

    void OKButton_Click();
    void CancelButton_Click();
    void TmrClose_Timer();

protected:
    void reject() override;

private:
    classroom::frmClasse& classe_;
    std::optional<int> slideLeft_; // twips
};

} // namespace teachers::exams
