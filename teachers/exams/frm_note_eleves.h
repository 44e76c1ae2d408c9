#pragma once
#include "teachers/exams/exam_date_range.h"
#include "teachers/exams/exam_records.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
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

// The pupil grades window: one pupil of the class open in the class window, with the
// pupil's grade in every exam of a range of dates, the absences, the weighted average, the
// best and worst grade, and the pupil's note and web address. It takes the class window's
// place while it is open.
class frmNoteEleves : public QMainWindow {
    Q_OBJECT
public:
    explicit frmNoteEleves(classroom::frmClasse& classe);
    ~frmNoteEleves() override;

    static frmNoteEleves* current();

    QToolBar* CoolBar1 = nullptr;
    forms::BoundCombo* DBComboPupil = nullptr; // the class's pupils by name, each carrying its IDPupil
    forms::DataControl* DataPupil = nullptr;
    QAction* ButtonPrint = nullptr;
    QAction* ButtonHelp = nullptr;
    QAction* ButtonShow = nullptr;

    QFrame* FrameNotes = nullptr;
    Picture* PctTelec = nullptr;
    GradeScreen* PctScreen = nullptr;
    Label* LblClassName = nullptr; // a long name ends in "…", whole in its tool tip
    QLabel* LblAverValue = nullptr;
    QComboBox* ComboStart = nullptr;
    QComboBox* ComboEnd = nullptr;
    QPushButton* CmdShowAll = nullptr;
    // Columns: date and a blank, grade as shown, exam's name, coefficient, IDExam, points.
    QTableWidget* MSFlexGrid1 = nullptr;

    QLineEdit* TxtMisc = nullptr;
    QPushButton* CmdEditM = nullptr;
    QString CmdEditMTag; // "Annule" while a closing question keeps the window open
    QLineEdit* TxtWeb = nullptr;
    QPushButton* CmdGo = nullptr;
    QPushButton* CmdEditW = nullptr;

    QMenu* MenuPupil = nullptr;
    QAction* MenuPrint = nullptr;
    QAction* MenuExit = nullptr;

    void Form_Load();
    void DBComboPupil_Change();
    void ComboStart_Click();
    void ComboEnd_Click();
    void ShowAllExams();
    void ShowPupilStatistics();
    void PrintPupilGrades(const std::shared_ptr<print::Surface>& destination);
    void MenuPrint_Click();

    // The note and the web address.
    void CmdEditM_Click();
    void CmdEditW_Click();
    void CmdGo_Click();
    void SavePupilNotes();
    void AskSaveMiscNote();
    void AskSaveWebAddress();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanel();
    void buildNotes();
    void fillGrid();
    void fillDateLists();
    void showWebButton(bool shown);
    bool webChecksPass(bool both);
    void endEdit();

    classroom::frmClasse& classe_;
    std::vector<ExamRecord> exams_;    // every exam of the class, in date order
    std::map<qint64, QString> grades_; // of the shown pupil, by IDExam
    ExamDateRange range_;
    bool unloaded_ = false;
};

} // namespace teachers::exams
