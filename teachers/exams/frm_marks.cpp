/*
 * Shows one class's exams in a combo bound to a data control and shows the chosen exam's grades,
 * statistics and note. The Exam menu and toolbar offer new, modify, delete and print. The ID of
 * the exam shown is kept as the class session's DBComboExamTag, which the modify, delete and
 * note-save paths read back and an empty tag means no exam. The note box switches between editing
 * and viewing through CmdEditM's caption. While this window is open the class window stays hidden,
 * and closing it gives back the class window its placement and combo state.
 */
#include "teachers/exams/frm_marks.h"

#include "teachers/exams/exam_records.h"
#include "teachers/exams/frm_notes_new.h"
#include "teachers/exams/grade_screen.h"
#include "teachers/exams/grade_sheets.h"
#include "teachers/exams/grade_statistics.h"
#include "teachers/exams/grading.h"
#include "teachers/exams/marks_window_parts.h"
#include "teachers/exams/new_exam.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/print/surface.h"
#include "platform/runtime/regional_number.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/data_lists.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

namespace teachers::exams {

namespace {
// Set by each constructor; the destructor clears it only when it still points at that window.
FrmMarks* g_current = nullptr;

// The button's caption doubles as the note-editing state; other methods compare against
// kSaveCaption to know whether a note is being edited.
constexpr char kEditCaption[] = "E&dit...";
constexpr char kSaveCaption[] = "&Save";

// An empty or non-numeric tag gives nullopt, which callers treat as no class or no exam.
std::optional<qint64> keyOf(const QString& tag)
{
    bool ok = false;
    const qint64 id = tag.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}
} // namespace

FrmMarks* FrmMarks::current() { return g_current; }

FrmMarks::FrmMarks(classroom::frmClasse& classe) : classe_(classe)
{
    setObjectName(QStringLiteral("FrmMarks"));
    setWindowTitle(QStringLiteral("Exam results"));
    // The window deletes itself on close, so its destructor runs and g_current is reset.
    setAttribute(Qt::WA_DeleteOnClose);
    DataExam = new forms::DataControl(this);

    CoolBar1 = new QToolBar(QStringLiteral("CoolBar1"), this);
    CoolBar1->setMovable(false);
    addToolBar(Qt::TopToolBarArea, CoolBar1);
    CoolBar1->addWidget(new QLabel(QStringLiteral(" Exam "), CoolBar1));
    auto* exams = new QComboBox(CoolBar1);
    exams->setObjectName(QStringLiteral("DBComboExam"));
    exams->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    exams->setMinimumContentsLength(24);
    CoolBar1->addWidget(exams);
    DBComboExam = new forms::BoundCombo(exams, this);
    CoolBar1->addSeparator();
    // Toolbar1 is the same toolbar as CoolBar1; the buttons follow the exam combo on it.
    Toolbar1 = CoolBar1;
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ButtonNew = Toolbar1->addAction(QStringLiteral("New    "), this, &FrmMarks::MenuNew_Click);
    ButtonNew->setToolTip(QStringLiteral("New exam"));
    Toolbar1->addSeparator();
    ButtonModify = Toolbar1->addAction(QStringLiteral("Modify "), this, &FrmMarks::MenuModif_Click);
    ButtonModify->setToolTip(QStringLiteral("Modify this exam"));
    Toolbar1->addSeparator();
    ButtonDelete = Toolbar1->addAction(QStringLiteral("Delete "), this, &FrmMarks::DeleteExam);
    ButtonDelete->setToolTip(QStringLiteral("Delete this exam"));
    Toolbar1->addSeparator();
    ButtonPrint = Toolbar1->addAction(QStringLiteral("Print    "), this, &FrmMarks::MenuPrint_Click);
    ButtonPrint->setToolTip(QStringLiteral("Print report"));
    Toolbar1->addSeparator();
    ButtonHelp = Toolbar1->addAction(QStringLiteral("Help    "), this, [] { HelpContextual(kHelpExamGrades); });
    ButtonHelp->setToolTip(QStringLiteral("Contextual help"));

    buildPanel();
    buildMenus();
    // Modify, delete and note editing stay off until showExam has an exam to act on.
    setExamCommandsEnabled(false);
    connect(DBComboExam, &forms::BoundCombo::chosenChanged, this, &FrmMarks::DBComboExam_Change);
    closeOnEscape(this);
    g_current = this;
}

FrmMarks::~FrmMarks()
{
    if (g_current == this)
        g_current = nullptr;
}

void FrmMarks::buildPanel()
{
    FrameMarks = centralFrame(this, QStringLiteral("FrameMarks"), 9300, 5200);
    PctTelec = handheldPanel(FrameMarks, classe_.ImgTelec, 0, 0, 4000, 4700);
    placedLabel(PctTelec, QStringLiteral("LblClasse"), QStringLiteral("Class"), 400, 500, 1550, true);
    LblClassName = placedNameLabel(PctTelec, QStringLiteral("LblClassName"), 1950, 500, 1750);
    placedLabel(PctTelec, QStringLiteral("LblExam"), QStringLiteral("Exam's name"), 400, 850, 1550, true);
    LblExamName = placedNameLabel(PctTelec, QStringLiteral("LblExamName"), 1950, 850, 1750);
    placedLabel(PctTelec, QStringLiteral("LblDate"), QStringLiteral("Exam's date"), 400, 1200, 1550, true);
    LblDateValue = placedLabel(PctTelec, QStringLiteral("LblDateValue"), {}, 1950, 1200, 1750);
    placedLabel(PctTelec, QStringLiteral("LblCoeff"), QStringLiteral("Exam's coefficient"), 400, 1550, 1550, true);
    LblCoeffValue = placedLabel(PctTelec, QStringLiteral("LblCoeffValue"), {}, 1950, 1550, 1750);
    placedLabel(PctTelec, QStringLiteral("LblAverage"), QStringLiteral("Average grade"), 400, 1900, 1550, true);
    LblAverValue = placedLabel(PctTelec, QStringLiteral("LblAverValue"), {}, 1950, 1900, 1750);
    PctScreen = captionedScreen(PctTelec, QStringLiteral("Exam screen"), 1060, 2450);
    // The grid's cells are read by column: 0 is the shown grade, 1 the pupil's name, 2 the pupil
    // ID, 3 the points.
    MSFlexGrid1 = pupilGradeGrid(FrameMarks, 57);
    setTwipsGeometry(MSFlexGrid1, 4100, 0, 5200, 4700);

    TxtMisc = new QLineEdit(FrameMarks);
    TxtMisc->setObjectName(QStringLiteral("TxtMisc"));
    showBoxEditing(TxtMisc, false);
    setTwipsGeometry(TxtMisc, 0, 4820, 8500, 315);
    CmdEditM = new QPushButton(QString::fromLatin1(kEditCaption), FrameMarks);
    CmdEditM->setObjectName(QStringLiteral("CmdEditM"));
    setTwipsGeometry(CmdEditM, 8600, 4820, 700, 315);
    connect(CmdEditM, &QPushButton::clicked, this, &FrmMarks::CmdEditM_Click);
}

void FrmMarks::buildMenus()
{
    MenuExam = menuBar()->addMenu(QStringLiteral("&Exam"));
    MenuNew = MenuExam->addAction(QStringLiteral("&New"), this, &FrmMarks::MenuNew_Click);
    MenuModif = MenuExam->addAction(QStringLiteral("&Modify"), this, &FrmMarks::MenuModif_Click);
    MenuSuppr = MenuExam->addAction(QStringLiteral("&Delete"), this, &FrmMarks::DeleteExam);
    MenuPrint = MenuExam->addAction(QStringLiteral("&Print"), this, &FrmMarks::MenuPrint_Click);
    MenuExit = MenuExam->addAction(QStringLiteral("&Exit"), this, &QWidget::close);
    connect(MenuExam, &QMenu::aboutToShow, this, &FrmMarks::MenuExam_Click);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contextual help"), this, [] { HelpContextual(kHelpExamGrades); });
    help->addAction(QStringLiteral("&Search for help on..."), this, [] { HelpSearch(); });
    help->addAction(QStringLiteral("&Table of Contents"), this, [] { HelpContents(); });
}

void FrmMarks::Form_Load()
{
    // Takes the class window's placement; closeEvent hands it back.
    takePlacement(this, &classe_);
    classroom::ClassSession& session = *classe_.session();
    const std::optional<qint64> classId = keyOf(session.DBComboClasseTag());
    std::optional<qint64> shown;
    try {
        db::Database database = openTeacherDatabase();
        const std::vector<ClassPupil> pupils = classId ? classPupils(database, *classId) : std::vector<ClassPupil>();
        listPupils(MSFlexGrid1, pupils);
        const QString wanted = classe_.DBComboExam->box()->currentText();
        // Picks the exam named in the class window's combo; if two exams share that name, the
        // later one in date order wins.
        for (const ExamRecord& e : classId ? classExams(database, *classId) : std::vector<ExamRecord>())
            if (e.name == wanted)
                shown = e.id;
        showTeacherRows(*DataExam, QStringLiteral("SELECT * FROM Exams WHERE IDClass = ? ORDER BY Date"),
                        {classId.value_or(-1)});
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The exams of the class could not be read."), e, this);
    }
    DBComboExam->setRowSource(DataExam, QStringLiteral("ExamName"), QStringLiteral("IDExam"));
    setColumnWidthsTwips(MSFlexGrid1, {900, 3900});
    if (shown)
        DBComboExam->setBoundValue(*shown);
    LblClassName->setText(classe_.DBComboClasse->box()->currentText());
    setMousePointer(0);
}

void FrmMarks::DBComboExam_Change()
{
    // A null bound value, set by clearShownExam or left with no selection, does nothing.
    const db::Value key = DBComboExam->boundValue();
    if (key.isNull())
        return;
    showExam(key.toInt64());
}

void FrmMarks::showExam(qint64 examId)
{
    classroom::ClassSession& session = *classe_.session();
    const QString code = session.LblNotation();
    std::optional<ExamRecord> exam;
    std::map<qint64, QString> grades;
    int absent = 0;
    try {
        db::Database database = openTeacherDatabase();
        exam = readExam(database, examId);
        if (exam) {
            grades = examGrades(database, examId);
            absent = examAbsences(database, examId);
        }
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The exam could not be read."), e, this);
        return;
    }
    // The exam no longer exists, so the window returns to its empty state.
    if (!exam) {
        clearShownExam();
        return;
    }
    setExamCommandsEnabled(true);
    LblExamName->setText(exam->name);
    setWindowTitle(exam->name + QStringLiteral("'s grades"));
    // The tag set here is read back by Modify, Delete and the note save.
    session.setDBComboExamTag(QString::number(examId));
    LblCoeffValue->setText(runtime::CStr(exam->coefficient));
    LblDateValue->setText(shownDate(exam->date));
    TxtMisc->setText(exam->note);
    PctScreen->LblAbs->setText(QString::number(absent) + QStringLiteral(" absent pupil(s)"));

    std::vector<ShownRow> rows;
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
        // Points are cleared for every row so that a pupil without a grade row shows no points
        // from the exam shown before.
        setCellText(MSFlexGrid1, r, 3, QString());
        // Grades are matched to rows by the pupil ID in column 2.
        const auto found = grades.find(cellText(MSFlexGrid1, r, 2).toLongLong());
        if (found == grades.end()) {
            setCellText(MSFlexGrid1, r, 0, QString()); // a pupil without a grade row has no grade
        } else {
            const ShownGrade g = shownForm(found->second, code);
            if (g.shown)
                setCellText(MSFlexGrid1, r, 0, *g.shown);
            setCellText(MSFlexGrid1, r, 3, g.points);
        }
        // Statistics are built from the grid cells after they are filled, so they match what is
        // shown.
        rows.push_back({cellText(MSFlexGrid1, r, 0), cellText(MSFlexGrid1, r, 3), 1});
    }
    const GradeStatistics stats = gradeStatistics(code, rows);
    LblAverValue->setText(stats.average);
    PctScreen->showStatistics(stats);
}

void FrmMarks::clearShownExam()
{
    setExamCommandsEnabled(false);
    // An empty tag makes Modify, Delete and the note save do nothing until another exam is shown.
    classe_.session()->setDBComboExamTag(QString());
    setWindowTitle(QStringLiteral("Exam results"));
    // Setting a null value returns early in DBComboExam_Change.
    DBComboExam->setBoundValue(db::Value());
    LblExamName->clear();
    for (QLabel* l : {LblCoeffValue, LblAverValue, LblDateValue, PctScreen->LblAbs})
        l->clear();
    TxtMisc->clear();
    PctScreen->clear();
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
        setCellText(MSFlexGrid1, r, 0, QString());
}

void FrmMarks::setExamCommandsEnabled(bool on)
{
    for (QAction* a : {ButtonModify, ButtonDelete, MenuModif, MenuSuppr})
        a->setEnabled(on);
    CmdEditM->setEnabled(on);
}

void FrmMarks::MenuExam_Click()
{
    // Checked each time the menu opens: Modify and Delete need a shown exam and no note being
    // edited, whatever setExamCommandsEnabled last set.
    const bool shown = !classe_.session()->DBComboExamTag().isEmpty();
    MenuModif->setEnabled(shown && CmdEditM->text() != QLatin1String(kSaveCaption));
    MenuSuppr->setEnabled(MenuModif->isEnabled());
}

void FrmMarks::MenuNew_Click() { NewExam(classe_); }

void FrmMarks::MenuModif_Click()
{
    if (classe_.session()->DBComboExamTag().isEmpty())
        return;
    setMousePointer(13);
    // "oui" in LblModif makes the entry window edit the shown exam instead of creating one.
    classe_.session()->setLblModif(QStringLiteral("oui"));
    ShowExamEntry(classe_, this);
}

// While the note is edited, the combo and the New, Modify and Delete commands are locked, so the
// shown exam cannot change under an unsaved note.
void FrmMarks::setNoteEditing(bool on)
{
    CmdEditM->setText(QString::fromLatin1(on ? kSaveCaption : kEditCaption));
    showBoxEditing(TxtMisc, on);
    DBComboExam->box()->setEnabled(!on);
    for (QAction* a : {MenuNew, MenuModif, MenuSuppr, ButtonNew, ButtonModify, ButtonDelete})
        a->setEnabled(!on);
    if (!on)
        MSFlexGrid1->setFocus();
}

void FrmMarks::CmdEditM_Click()
{
    if (CmdEditM->text() == QLatin1String(kEditCaption)) {
        setNoteEditing(true);
        return;
    }
    // Leaving editing happens only after the checks pass; a refused note stays in the box with the
    // Save caption.
    if (!noteChecksPass(TxtMisc, false))
        return;
    // The caption goes back to Edit before the save, so a failed save is reported with editing
    // already ended.
    setNoteEditing(false);
    SaveMiscEx();
}

void FrmMarks::SaveMiscEx()
{
    const std::optional<qint64> examId = keyOf(classe_.session()->DBComboExamTag());
    if (!examId)
        return;
    try {
        db::Database database = openTeacherDatabase();
        saveExamNote(database, *examId, TxtMisc->text());
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The exam's note could not be saved."), e, this);
        // "Annule" is the value closeEvent passes to closingCancelled.
        CmdEditMTag = QStringLiteral("Annule");
    }
}

void FrmMarks::AskSaveMiscEx()
{
    // Acts only when the note is being edited, that is when the caption is Save.
    if (CmdEditM->text() != QLatin1String(kSaveCaption))
        return;
    // askToSaveEdit returns false when the save is refused, and the tag is then set for
    // closeEvent.
    if (!askToSaveEdit(
            this, LblExamName->text() + QStringLiteral("'s miscellaneous field."),
            QStringLiteral("Do you wish to save its new content ?"),
            QStringLiteral("Save miscellaneous field's new content ?"), forms::vbYesNoCancel + forms::vbQuestion,
            [this] { return noteChecksPass(TxtMisc, true); }, [this] { SaveMiscEx(); }))
        CmdEditMTag = QStringLiteral("Annule");
}

void FrmMarks::DeleteExam()
{
    const std::optional<qint64> examId = keyOf(classe_.session()->DBComboExamTag());
    if (!examId)
        return;
    const QString name = LblExamName->text();
    // Only Yes deletes; No and Cancel both leave the exam untouched.
    if (forms::MsgBox(
            QStringLiteral("Deleting") + QLatin1Char(' ') + name
                + QStringLiteral(" will delete this exam and all its grades !\nDo you wish to continue ?"),
            forms::vbYesNoCancel + forms::vbExclamation,
            QStringLiteral("You are about to delete the exam") + QLatin1Char(' ') + name + QStringLiteral(" !"), this)
        != forms::vbYes)
        return;
    try {
        db::Database database = openTeacherDatabase();
        exams::deleteExam(database, *examId);
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The exam \"%1\" could not be deleted.").arg(name), e, this);
        return;
    }
    // The display is cleared only after the delete succeeded, so a failed delete leaves the exam
    // shown.
    clearShownExam();
    try {
        // Both this window's list and the class window's list are reread, so neither offers the
        // deleted exam.
        classe_.DataExamen->refresh();
        classe_.DBComboExam->refill();
        DataExam->refresh();
        DBComboExam->refill();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of exams could not be read."), e, this);
    }
    // With no exam left, the exam combos of both windows and the class window's DBComboEliste are
    // disabled.
    if (DBComboExam->count() == 0) {
        classe_.DBComboExam->box()->setEnabled(false);
        classe_.DBComboEliste->box()->setEnabled(false);
        DBComboExam->box()->setEnabled(false);
    }
}

void FrmMarks::showSavedExam(qint64 examId)
{
    try {
        DataExam->refresh();
        DBComboExam->refill();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of exams could not be read."), e, this);
    }
    // The combo is enabled again because deleting the last exam may have disabled it.
    DBComboExam->box()->setEnabled(true);
    // The bound value is cleared before the new ID is set. showExam is then called directly rather
    // than relying on the combo's change handler.
    DBComboExam->setBoundValue(db::Value());
    DBComboExam->setBoundValue(examId);
    showExam(examId);
}

void FrmMarks::PrintExamResults(const std::shared_ptr<print::Surface>& destination)
{
    std::vector<ExamSheetRow> rows;
    // Only columns 0 and 1 are printed, so the sheet shows the grades as displayed, with the
    // labels' texts as its heading values.
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
        rows.push_back({cellText(MSFlexGrid1, r, 0), cellText(MSFlexGrid1, r, 1)});
    printSheet(examSheet(LblClassName->text(), LblExamName->text(), LblDateValue->text(), LblCoeffValue->text(),
                         LblAverValue->text(), rows),
               destination, this);
}

void FrmMarks::MenuPrint_Click() { PrintExamResults(sheetPrinter(this)); }

void FrmMarks::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    centreFrame(this, FrameMarks);
}

void FrmMarks::closeEvent(QCloseEvent* event)
{
    // An unsaved note is offered for saving before anything else; a cancel or failed save sets
    // CmdEditMTag.
    AskSaveMiscEx();
    // unloaded_ makes the restore below run once, even if close is requested again.
    if (closingCancelled(CmdEditMTag, event) || unloaded_)
        return;
    unloaded_ = true;
    // Gives back the placement taken in Form_Load, clears the shown exam in the session and the
    // class combo, and shows the class window again.
    takePlacement(&classe_, this);
    classe_.session()->setDBComboExamTag(QString());
    classe_.DBComboExam->setBoundValue(db::Value());
    classe_.show();
}

} // namespace teachers::exams
