/*
 * Shows one pupil's grades across the exams of the class open in the class window, limited to a
 * chosen range of dates, with the pupil's absences, weighted average, best and worst grade.
 * Form_Load reads the class's exams into exams_, seeds range_ with their dates and binds the pupil
 * combo. Choosing a pupil reads that pupil's grades into grades_; fillGrid then lays out the rows
 * of the range, and ShowPupilStatistics computes its figures from the grid's cells, so the grid
 * must be filled first. The date lists narrow range_, and ShowAllExams rereads the exams and
 * resets it. Closing hands the placement back to the class window and shows it again.
 */
#include "teachers/exams/frm_note_eleves.h"

#include "teachers/exams/grade_screen.h"
#include "teachers/exams/grade_sheets.h"
#include "teachers/exams/grade_statistics.h"
#include "teachers/exams/grading.h"
#include "teachers/exams/marks_window_parts.h"
#include "teachers/exams/pupil_web.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/twips.h"
#include "platform/print/surface.h"
#include "platform/runtime/regional_number.h"
#include "platform/runtime/val.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/data_lists.h"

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
// The window that current() returns. The destructor clears it only when it still points at that
// window, so destroying an older window does not blank a newer one's entry.
frmNoteEleves* g_current = nullptr;
}

frmNoteEleves* frmNoteEleves::current() { return g_current; }

frmNoteEleves::frmNoteEleves(classroom::frmClasse& classe) : classe_(classe)
{
    setObjectName(QStringLiteral("frmNoteEleves"));
    setWindowTitle(QStringLiteral("Pupil's grades"));
    // Closing deletes the window, which runs the destructor and so clears g_current.
    setAttribute(Qt::WA_DeleteOnClose);
    DataPupil = new forms::DataControl(this);

    CoolBar1 = new QToolBar(QStringLiteral("CoolBar1"), this);
    CoolBar1->setMovable(false);
    CoolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, CoolBar1);
    CoolBar1->addWidget(new QLabel(QStringLiteral(" Pupil "), CoolBar1));
    auto* pupils = new QComboBox(CoolBar1);
    pupils->setObjectName(QStringLiteral("DBComboPupil"));
    pupils->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pupils->setMinimumContentsLength(26);
    CoolBar1->addWidget(pupils);
    DBComboPupil = new forms::BoundCombo(pupils, this);
    CoolBar1->addSeparator();
    ButtonPrint = CoolBar1->addAction(QStringLiteral("Print   "), this, &frmNoteEleves::MenuPrint_Click);
    ButtonPrint->setToolTip(QStringLiteral("Print report"));
    CoolBar1->addSeparator();
    ButtonHelp = CoolBar1->addAction(QStringLiteral("Help   "), this, [] { HelpContextual(kHelpPupilGrades); });
    ButtonHelp->setToolTip(QStringLiteral("Contextual help"));
    ButtonShow = CoolBar1->addAction(QStringLiteral("Show "), this, &frmNoteEleves::ShowAllExams);
    ButtonShow->setToolTip(QStringLiteral("Show all exams"));
    // Stays hidden until fillDateLists finds the range narrowed; it then does the same as
    // CmdShowAll.
    ButtonShow->setVisible(false);

    buildPanel();
    buildNotes();
    MenuPupil = menuBar()->addMenu(QStringLiteral("&Pupil's grades"));
    MenuPrint = MenuPupil->addAction(QStringLiteral("&Print"), this, &frmNoteEleves::MenuPrint_Click);
    MenuExit = MenuPupil->addAction(QStringLiteral("&Exit"), this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contextual help"), this, [] { HelpContextual(kHelpPupilGrades); });
    help->addAction(QStringLiteral("&Search for help on..."), this, [] { HelpSearch(); });
    help->addAction(QStringLiteral("&Table of contents"), this, [] { HelpContents(); });

    // The date lists react to activated, which Qt emits only for a user's pick, so the clear and
    // refill in fillDateLists never narrows the range.
    connect(DBComboPupil, &forms::BoundCombo::chosenChanged, this, &frmNoteEleves::DBComboPupil_Change);
    connect(ComboStart, &QComboBox::activated, this, &frmNoteEleves::ComboStart_Click);
    connect(ComboEnd, &QComboBox::activated, this, &frmNoteEleves::ComboEnd_Click);
    connect(CmdShowAll, &QPushButton::clicked, this, &frmNoteEleves::ShowAllExams);
    closeOnEscape(this);
    g_current = this;
}

frmNoteEleves::~frmNoteEleves()
{
    if (g_current == this)
        g_current = nullptr;
}

void frmNoteEleves::buildPanel()
{
    // Sizes and positions in this window are given in twips.
    FrameNotes = centralFrame(this, QStringLiteral("FrameNotes"), 10500, 5500);
    PctTelec = handheldPanel(FrameNotes, classe_.ImgTelec, 0, 0, 3500, 4500);
    placedLabel(PctTelec, QStringLiteral("LblClasse"), QStringLiteral("Class"), 350, 450, 1300, true);
    LblClassName = placedNameLabel(PctTelec, QStringLiteral("LblClassName"), 1650, 450, 1650);
    placedLabel(PctTelec, QStringLiteral("LblAverage"), QStringLiteral("Average grade"), 350, 800, 1300, true);
    LblAverValue = placedLabel(PctTelec, QStringLiteral("LblAverValue"), {}, 1650, 800, 1650);
    placedLabel(PctTelec, QStringLiteral("LblDate1"), QStringLiteral("Starting date"), 350, 1200, 1400, true);
    ComboStart = new QComboBox(PctTelec);
    ComboStart->setObjectName(QStringLiteral("ComboStart"));
    setTwipsGeometry(ComboStart, 350, 1450, 1400, 315);
    placedLabel(PctTelec, QStringLiteral("Label1"), QStringLiteral("Ending date"), 1850, 1200, 1400, true);
    ComboEnd = new QComboBox(PctTelec);
    ComboEnd->setObjectName(QStringLiteral("ComboEnd"));
    setTwipsGeometry(ComboEnd, 1850, 1450, 1400, 315);
    CmdShowAll = new QPushButton(QStringLiteral("&Show all exams"), PctTelec);
    CmdShowAll->setObjectName(QStringLiteral("CmdShowAll"));
    CmdShowAll->setEnabled(false);
    setTwipsGeometry(CmdShowAll, 850, 1850, 1800, 315);
    PctScreen = captionedScreen(PctTelec, QStringLiteral("Pupil screen"), 810, 2300);

    // fillGrid, ShowPupilStatistics and PrintPupilGrades read these columns by index, so their
    // order must stay as listed.
    MSFlexGrid1 = makeGradeGrid(FrameNotes,
                                {QStringLiteral("Date") + QString(13, QLatin1Char(' ')), QStringLiteral("Grade"),
                                 QStringLiteral("Exam's name") + QString(32, QLatin1Char(' ')),
                                 QStringLiteral("Coefficient") + QString(11, QLatin1Char(' ')),
                                 QStringLiteral("IDExam"), QStringLiteral("NotationUS")},
                                4);
    setTwipsGeometry(MSFlexGrid1, 3600, 0, 6900, 4500);
}

void frmNoteEleves::Form_Load()
{
    // Takes over the class window's place; closeEvent hands it back.
    takePlacement(this, &classe_);
    LblClassName->setText(classe_.DBComboClasse->box()->currentText());
    bool ok = false;
    // When the class key doesn't parse, no exams or pupils are read and the pupil source is
    // queried with -1 in place of the key.
    const qint64 classId = classe_.session()->DBComboClasseTag().toLongLong(&ok);
    std::optional<qint64> shown;
    try {
        db::Database database = openTeacherDatabase();
        if (ok) {
            exams_ = classExams(database, classId);
            const QString wanted = classe_.DBComboEliste->box()->currentText();
            // The pupil to open is the first whose name equals the pupil picked in the class
            // window; with two pupils of the same name, !shown keeps the first one listed.
            for (const ClassPupil& p : classPupils(database, classId))
                if (p.name == wanted && !shown)
                    shown = p.id;
        }
        showTeacherRows(*DataPupil, QStringLiteral("SELECT * FROM Pupils WHERE IDClass = ? ORDER BY TTT"),
                        {ok ? classId : -1});
    } catch (const db::Error& e) {
        // After an error the window still opens with whatever was read before it, possibly no
        // exams.
        reportDatabaseError(QStringLiteral("The pupils and exams of the class could not be read."), e, this);
    }
    QStringList dates;
    // Each date gets a trailing blank, the same text fillGrid writes in column 0, so the range and
    // the date lists share one form.
    for (const ExamRecord& e : exams_)
        dates << shownDate(e.date) + QLatin1Char(' ');
    range_.reset(dates);
    DBComboPupil->setRowSource(DataPupil, QStringLiteral("TTT"), QStringLiteral("IDPupil"));
    // With no matching pupil nothing is bound, so fillGrid is called directly and the exams still
    // show, with empty grade cells.
    if (shown)
        DBComboPupil->setBoundValue(*shown);
    else
        fillGrid();
    fillDateLists();
    setMousePointer(0);
}

void frmNoteEleves::DBComboPupil_Change()
{
    // A cleared choice leaves the grid and the statistics as they were.
    const db::Value key = DBComboPupil->boundValue();
    if (key.isNull())
        return;
    const qint64 pupilId = key.toInt64();
    setWindowTitle(DBComboPupil->box()->currentText() + QStringLiteral("'s grades"));
    // Records the shown pupil in the session; closeEvent clears it again.
    classe_.session()->setDBComboElisteTag(QString::number(pupilId));
    std::optional<PupilNotes> notes;
    try {
        db::Database database = openTeacherDatabase();
        notes = readPupilNotes(database, pupilId);
        grades_ = pupilGrades(database, pupilId);
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The pupil's grades could not be read."), e, this);
        return;
    }
    // A pupil with no stored notes gets an empty PupilNotes, which clears both boxes.
    const PupilNotes shown = notes.value_or(PupilNotes());
    showWebButton(hasWebAddress(shown.web));
    TxtWeb->setText(shown.web);
    TxtMisc->setText(shown.misc);
    fillGrid();
    ShowPupilStatistics();
}

void frmNoteEleves::fillGrid()
{
    const QString code = classe_.session()->LblNotation();
    const bool pupilShown = !DBComboPupil->boundValue().isNull();
    // Rows cover exams_ from index first to last inclusive: with first 2 and last 5 that is four
    // rows, exams_[2] to exams_[5]; a last below first gives zero rows.
    const int first = range_.first();
    const int count = qMax(0, range_.last() - first + 1);
    MSFlexGrid1->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        const ExamRecord& e = exams_[std::size_t(first + r)];
        setCellText(MSFlexGrid1, r, 0, shownDate(e.date) + QLatin1Char(' '));
        setCellText(MSFlexGrid1, r, 2, e.name);
        setCellText(MSFlexGrid1, r, 3, runtime::CStr(e.coefficient));
        setCellText(MSFlexGrid1, r, 4, QString::number(e.id));
        QString grade;
        QString points;
        const auto found = grades_.find(e.id);
        // A grade is shown only while a pupil is bound and has a grade stored for that IDExam;
        // otherwise columns 1 and 5 are written empty so no earlier value remains.
        if (pupilShown && found != grades_.end()) {
            // shownForm turns the stored grade into its displayed text and its points under the
            // class's notation code.
            const ShownGrade g = shownForm(found->second, code);
            grade = g.shown.value_or(QString());
            points = g.points;
        }
        setCellText(MSFlexGrid1, r, 1, grade);
        setCellText(MSFlexGrid1, r, 5, points);
    }
    setColumnWidthsTwips(MSFlexGrid1, {1250, 800, 3200, 1200});
}

void frmNoteEleves::fillDateLists()
{
    ComboStart->clear();
    ComboStart->addItems(range_.startItems());
    // No item is left chosen, so each list shows blank until the user picks a date.
    ComboStart->setCurrentIndex(-1);
    ComboEnd->clear();
    ComboEnd->addItems(range_.endItems());
    ComboEnd->setCurrentIndex(-1);
    ComboStart->setEnabled(range_.listsEnabled());
    ComboEnd->setEnabled(range_.listsEnabled());
    // Both ways back to the full list appear only while the range is narrowed.
    CmdShowAll->setEnabled(range_.narrowed());
    ButtonShow->setVisible(range_.narrowed());
}

void frmNoteEleves::ComboStart_Click()
{
    const QString date = ComboStart->currentText();
    // An empty text means nothing was chosen, and the range is left alone.
    if (date.isEmpty())
        return;
    // The grid is refilled before the statistics, which read its cells; the date lists are rebuilt
    // because the dates they offer depend on the new range.
    range_.pickStart(date);
    fillGrid();
    fillDateLists();
    ShowPupilStatistics();
    MSFlexGrid1->setFocus();
}

void frmNoteEleves::ComboEnd_Click()
{
    const QString date = ComboEnd->currentText();
    if (date.isEmpty())
        return;
    range_.pickEnd(date);
    fillGrid();
    fillDateLists();
    ShowPupilStatistics();
    MSFlexGrid1->setFocus();
}

void frmNoteEleves::ShowAllExams()
{
    bool ok = false;
    const qint64 classId = classe_.session()->DBComboClasseTag().toLongLong(&ok);
    try {
        db::Database database = openTeacherDatabase();
        // Rereading picks up exams saved since the window opened; an unparsable class key empties
        // the list.
        exams_ = ok ? classExams(database, classId) : std::vector<ExamRecord>();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The exams of the class could not be read."), e, this);
        return;
    }
    QStringList dates;
    for (const ExamRecord& e : exams_)
        dates << shownDate(e.date) + QLatin1Char(' ');
    range_.reset(dates);
    fillDateLists();
    MSFlexGrid1->setFocus();
    // Rereads the bound pupil's grades and redraws the grid and the statistics. It returns early
    // when no pupil is bound, hence the direct fillGrid below.
    DBComboPupil_Change();
    if (DBComboPupil->boundValue().isNull())
        fillGrid();
}

void frmNoteEleves::ShowPupilStatistics()
{
    const db::Value pupil = DBComboPupil->boundValue();
    if (pupil.isNull())
        return;
    int absent = 0;
    try {
        db::Database database = openTeacherDatabase();
        absent = pupilAbsences(database, pupil.toInt64());
    } catch (const db::Error& e) {
        // If the absences can't be read, the count stays 0 and is still shown.
        reportDatabaseError(QStringLiteral("The pupil's absences could not be read."), e, this);
    }
    PctScreen->LblAbs->setText(QStringLiteral("Absent from ") + QString::number(absent) + QStringLiteral(" exam(s)"));
    std::vector<ShownRow> rows;
    // The figures come from the rows now in the grid, so they cover only the chosen range of
    // dates.
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
        const QString coeff = cellText(MSFlexGrid1, r, 3);
        rows.push_back({cellText(MSFlexGrid1, r, 1), cellText(MSFlexGrid1, r, 5),
                        runtime::CDbl(coeff).value_or(runtime::Val(coeff))});
    }
    const GradeStatistics stats = gradeStatistics(classe_.session()->LblNotation(), rows);
    LblAverValue->setText(stats.average);
    PctScreen->showStatistics(stats);
}

void frmNoteEleves::PrintPupilGrades(const std::shared_ptr<print::Surface>& destination)
{
    std::vector<PupilSheetRow> rows;
    // Each printed row takes date, coefficient, grade and exam name from columns 0, 3, 1 and 2, so
    // the sheet holds just the exams of the current range.
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
        rows.push_back({cellText(MSFlexGrid1, r, 0), cellText(MSFlexGrid1, r, 3), cellText(MSFlexGrid1, r, 1),
                        cellText(MSFlexGrid1, r, 2)});
    printSheet(pupilSheet(LblClassName->text(), DBComboPupil->box()->currentText(), LblAverValue->text(), rows),
               destination, this);
}

void frmNoteEleves::MenuPrint_Click() { PrintPupilGrades(sheetPrinter(this)); }

void frmNoteEleves::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Keeps FrameNotes centred at every window size.
    centreFrame(this, FrameNotes);
}

void frmNoteEleves::closeEvent(QCloseEvent* event)
{
    // Both save questions come first; closingCancelled then looks at CmdEditMTag, which a closing
    // question sets to keep the window open.
    AskSaveMiscNote();
    AskSaveWebAddress();
    if (closingCancelled(CmdEditMTag, event) || unloaded_)
        return;
    // unloaded_ makes the hand-back run only once, even if another close event arrives.
    unloaded_ = true;
    takePlacement(&classe_, this);
    // Clearing the pupil tag and the class window's pupil choice undoes what DBComboPupil_Change
    // set.
    classe_.session()->setDBComboElisteTag(QString());
    classe_.DBComboEliste->setBoundValue(db::Value());
    classe_.show();
    classe_.PctLoupe->setFocus();
}

} // namespace teachers::exams
