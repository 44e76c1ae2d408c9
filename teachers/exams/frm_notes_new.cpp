/*
 * A dialog for entering or modifying one exam of the class open in the class window. The user
 * types the exam's name, date and coefficient, then gives each pupil a grade or an absence by
 * clicking the grade meter or the absent button while the grid steps from pupil to pupil.
 * Form_Load lists the pupils and, when the session marks a modification and an exam results window
 * is open, copies that window's grades, name, coefficient and date in. Saving checks the entry and
 * the exam name against the class's other exams, writes it with saveExam, and refreshes the exam
 * results window and the class window's exam list. done resets the session's flags however the
 * dialog ends.
 */
#include "teachers/exams/frm_notes_new.h"

#include "teachers/exams/exam_entry.h"
#include "teachers/exams/exam_records.h"
#include "teachers/exams/frm_marks.h"
#include "teachers/exams/grade_meter.h"
#include "teachers/exams/grading.h"
#include "teachers/exams/marks_window_parts.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"
#include "teachers/core/text_checks.h"
#include "teachers/windows/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace teachers::exams {

frmNotesNew::frmNotesNew(classroom::frmClasse& classe, QWidget* owner) : QDialog(owner), classe_(classe)
{
    setObjectName(QStringLiteral("frmNotesNew"));
    setWindowTitle(QStringLiteral("Exam results wizard"));
    // Geometry is in twips throughout, and the dialog's size is fixed.
    setFixedSize(forms::twipsToPixels(9600, 6400));

    placedLabel(this, QStringLiteral("LblClasse"), QStringLiteral("Class"), 120, 120, 700, true);
    LblClassName = placedNameLabel(this, QStringLiteral("LblClassName"), 840, 120, 2000);
    placedLabel(this, QStringLiteral("LblExam"), QStringLiteral("Exam's name"), 3000, 60, 2200, true);
    TxtExam = new QLineEdit(this);
    TxtExam->setObjectName(QStringLiteral("TxtExam"));
    setTwipsGeometry(TxtExam, 3000, 300, 2200, 315);
    placedLabel(this, QStringLiteral("LblDate"), QStringLiteral("Exam's date (mmddyyyy)"), 5300, 60, 2000, true);
    TxtDate = new QLineEdit(this);
    TxtDate->setObjectName(QStringLiteral("TxtDate"));
    setTwipsGeometry(TxtDate, 5300, 300, 2000, 315);
    placedLabel(this, QStringLiteral("LblCoeff"), QStringLiteral("Exam's coefficient"), 7400, 60, 2000, true);
    TxtCoeff = new QLineEdit(this);
    TxtCoeff->setObjectName(QStringLiteral("TxtCoeff"));
    setTwipsGeometry(TxtCoeff, 7400, 300, 2000, 315);
    // eventFilter uses these filters to let Up and Down move between the three boxes.
    for (QLineEdit* box : {TxtExam, TxtDate, TxtCoeff})
        box->installEventFilter(this);

    // The meter works in the class's notation. Hovering shows the grade under the pointer on the
    // screen, and a release records it for the current pupil.
    Picture1 = new GradeMeter(classe_.session()->LblNotation(), this);
    setTwipsGeometry(Picture1, 90, 660, 2685, 4950);
    connect(Picture1, &GradeMeter::gradeChanged, this, [this](const QString& grade) { PctScreen->setText(grade); });
    connect(Picture1, &GradeMeter::released, this, &frmNotesNew::RecordGrade);

    ImgTelecom = new Picture(this);
    ImgTelecom->setObjectName(QStringLiteral("ImgTelecom"));
    setTwipsGeometry(ImgTelecom, 2880, 720, 2300, 2900);
    placedLabel(ImgTelecom, QStringLiteral("LblSponsor"), QStringLiteral("Grade screen"), 200, 300, 1900, true)
        ->setAlignment(Qt::AlignCenter);
    PctScreen = new QLabel(ImgTelecom);
    PctScreen->setObjectName(QStringLiteral("PctScreen"));
    PctScreen->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PctScreen->setFont(serifFont(32, false));
    PctScreen->setStyleSheet(QStringLiteral("background-color: rgb(181, 180, 159); color: black;"));
    setTwipsGeometry(PctScreen, 210, 600, 1880, 1500);
    // A child of the screen, it names the pupil whose row is current.
    PctName = new QLabel(PctScreen);
    PctName->setObjectName(QStringLiteral("PctName"));
    PctName->setAlignment(Qt::AlignCenter);
    PctName->setFont(sansSerifFont(10, false));
    setTwipsGeometry(PctName, 0, 1150, 1880, 300);

    MSFlexGrid1 = pupilGradeGrid(this, 43);
    setTwipsGeometry(MSFlexGrid1, 5300, 720, 4100, 4300);
    // Moving the current cell, by hand or through nextPupil, updates the name on the screen.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, &frmNotesNew::showPupil);

    auto* legend
        = placedLabel(this, QStringLiteral("LblLegende"),
                      QStringLiteral("Move over the grade meter's area to select a grade and click to add this "
                                     "grade to the list"),
                      2880, 3700, 2300, 255);
    legend->setWordWrap(true);
    // Resized after placing so the wrapped legend has room for several lines.
    setTwipsGeometry(legend, 2880, 3700, 2300, 900);
    CmdAbs = new QPushButton(QStringLiteral("Click &here if this pupil was absent"), this);
    CmdAbs->setObjectName(QStringLiteral("CmdAbs"));
    setTwipsGeometry(CmdAbs, 5300, 5100, 4100, 375);
    CmdSave = new QPushButton(QStringLiteral("&Save"), this);
    setTwipsGeometry(CmdSave, 5300, 5800, 1300, 375);
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    setTwipsGeometry(CmdCancel, 6700, 5800, 1300, 375);
    CmdHelp = new QPushButton(QStringLiteral("?"), this);
    CmdHelp->setToolTip(QStringLiteral("Help"));
    setTwipsGeometry(CmdHelp, 8100, 5800, 450, 375);
    // With autoDefault off, pressing Enter in a text box triggers none of these buttons.
    for (QPushButton* b : {CmdAbs, CmdSave, CmdCancel, CmdHelp})
        b->setAutoDefault(false);
    connect(CmdAbs, &QPushButton::clicked, this, &frmNotesNew::CmdAbs_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmNotesNew::CmdSave_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdHelp, &QPushButton::clicked, this, [] { HelpContextual(kHelpExamEntry); });
    CmdAbs->installEventFilter(this);
    // Tracking makes plain mouse moves reach eventFilter, which shows the absent mark on the
    // screen.
    CmdAbs->setMouseTracking(true);
}

// A modification is signalled by the session's LblModif holding "oui"; any other value means a new
// exam.
bool frmNotesNew::modifying() const { return classe_.session()->LblModif() == QLatin1String("oui"); }

QString frmNotesNew::Note() const { return Picture1->grade(); }

void frmNotesNew::Form_Load()
{
    ImgTelecom->setPicture(classe_.ImgTelec);
    PctScreen->setText(Note());
    bool ok = false;
    const qint64 classId = classe_.session()->DBComboClasseTag().toLongLong(&ok);
    std::vector<ClassPupil> pupils;
    try {
        db::Database database = openTeacherDatabase();
        if (ok)
            pupils = classPupils(database, classId);
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The pupils of the class could not be read."), e, this);
    }
    listPupils(MSFlexGrid1, pupils);
    LblClassName->setText(classe_.DBComboClasse->box()->currentText());
    // Copying from the results window needs both a modification and that window to be open;
    // otherwise the dialog starts with today's date.
    const FrmMarks* marks = FrmMarks::current();
    if (modifying() && marks) {
        for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
            for (int m = 0; m < marks->MSFlexGrid1->rowCount(); ++m)
                if (cellText(marks->MSFlexGrid1, m, 2) == cellText(MSFlexGrid1, r, 2))
                    setCellText(MSFlexGrid1, r, 0, cellText(marks->MSFlexGrid1, m, 0));
        TxtExam->setText(marks->LblExamName->text());
        TxtCoeff->setText(marks->LblCoeffValue->text());
        const QString date = marks->LblDateValue->text();
        // The shown date becomes mmddyyyy by keeping characters 0–1, 3–4 and 6–9 and dropping the
        // separators at positions 2 and 5.
        TxtDate->setText(date.mid(0, 2) + date.mid(3, 2) + date.mid(6, 4));
    } else {
        TxtDate->setText(Program::instance().now().date().toString(QStringLiteral("MMddyyyy")));
    }
    setColumnWidthsTwips(MSFlexGrid1, {900, 2900});
    // An empty class leaves no current row, and showPupil then clears the name.
    if (MSFlexGrid1->rowCount() > 0)
        MSFlexGrid1->setCurrentCell(0, 0);
    showPupil();
    setMousePointer(0);
}

void frmNotesNew::showPupil()
{
    const int row = MSFlexGrid1->currentRow();
    PctName->setText(row >= 0 ? cellText(MSFlexGrid1, row, 1) : QString());
}

void frmNotesNew::nextPupil()
{
    const int row = MSFlexGrid1->currentRow();
    if (row < 0)
        return;
    // The row just graded is scrolled to the top so the next pupils stay in view; on the last row
    // the current cell stays where it is.
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(row, 0), QAbstractItemView::PositionAtTop);
    if (row + 1 < MSFlexGrid1->rowCount())
        MSFlexGrid1->setCurrentCell(row + 1, 0);
    MSFlexGrid1->selectRow(MSFlexGrid1->currentRow());
    showPupil();
}

void frmNotesNew::RecordGrade(Qt::MouseButton button)
{
    const int row = MSFlexGrid1->currentRow();
    if (row < 0)
        return;
    // Only a left-button release writes the grade; any other button just steps to the next pupil
    // and leaves this one's cell as it is.
    if (button == Qt::LeftButton) {
        setCellText(MSFlexGrid1, row, 0, Note());
        // Under US notation the letter's points go in column 3; a letter that letterPoints doesn't
        // know leaves that cell empty.
        if (classe_.session()->LblNotation() == QLatin1String("US")) {
            const std::optional<double> points = letterPoints(Note());
            setCellText(MSFlexGrid1, row, 3, points ? pointsText(*points) : QString());
        }
    }
    nextPupil();
}

void frmNotesNew::CmdAbs_Click()
{
    const int row = MSFlexGrid1->currentRow();
    if (row < 0)
        return;
    setCellText(MSFlexGrid1, row, 0, QString::fromLatin1(kAbsent));
    nextPupil();
}

bool frmNotesNew::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CmdAbs && event->type() == QEvent::MouseMove) {
        PctScreen->setText(QString::fromLatin1(kAbsent));
        // Returning false lets the button still receive the move.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    QLineEdit* to = nullptr;
    if (watched == TxtExam && key == Qt::Key_Down)
        to = TxtDate;
    else if (watched == TxtDate && key == Qt::Key_Up)
        to = TxtExam;
    else if (watched == TxtDate && key == Qt::Key_Down)
        to = TxtCoeff;
    else if (watched == TxtCoeff && key == Qt::Key_Up)
        to = TxtDate;
    if (!to)
        return false;
    to->setFocus();
    // Consuming the key keeps the line edit from also acting on it.
    return true;
}

ExamEntry frmNotesNew::entry() const
{
    ExamEntry e{TxtExam->text(), TxtDate->text(), TxtCoeff->text(), {}};
    // An IDPupil cell that isn't a number yields 0.
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
        e.rows.push_back({cellText(MSFlexGrid1, r, 0), cellText(MSFlexGrid1, r, 2).toLongLong()});
    return e;
}

namespace {

QLineEdit* boxOf(const frmNotesNew& w, EntryRefusal::Box box)
{
    switch (box) {
    case EntryRefusal::Box::Name: return w.TxtExam;
    case EntryRefusal::Box::Date: return w.TxtDate;
    case EntryRefusal::Box::Coefficient: return w.TxtCoeff;
    case EntryRefusal::Box::None: break;
    }
    // Box::None has no box to focus, so the caller gets null.
    return nullptr;
}

void showRefusal(const frmNotesNew& w, const EntryRefusal& r)
{
    QLineEdit* box = boxOf(w, r.box);
    // Length and pipe-character refusals go to the shared checks. Any other refusal beeps if asked
    // to, shows its message, then focuses the box.
    if (r.kind == EntryRefusal::Kind::MaxLength) {
        CheckMaxLength(box, r.maxLength, r.article, r.subject);
        return;
    }
    if (r.kind == EntryRefusal::Kind::PipeChar) {
        CheckPipeChar(box, r.subject);
        return;
    }
    if (r.beep)
        QApplication::beep();
    forms::MsgBox(r.prompt, forms::vbExclamation, r.title, const_cast<frmNotesNew*>(&w));
    if (!box)
        return;
    box->setFocus();
    // A negative selectFrom means the box is focused but nothing is selected.
    if (r.selectFrom < 0)
        return;
    // The selection is clamped to the text: with selectFrom 3, selectLength 10 and 5 characters,
    // it covers characters 3 and 4.
    const int size = int(box->text().size());
    const int from = qMin(r.selectFrom, size);
    box->setSelection(from, qMax(0, qMin(r.selectLength, size - from)));
}

} // namespace

void frmNotesNew::CmdSave_Click()
{
    const ExamEntry e = entry();
    // The typed entry is checked first, before the database is opened.
    if (const std::optional<EntryRefusal> refusal = checkEntry(e)) {
        showRefusal(*this, *refusal);
        return;
    }
    const classroom::ClassSession& session = *classe_.session();
    bool ok = false;
    const qint64 classId = session.DBComboClasseTag().toLongLong(&ok);
    // An unparsable class key ends the save without a message.
    if (!ok)
        return;
    bool taken = false;
    try {
        db::Database database = openTeacherDatabase();
        std::optional<qint64> except;
        // When modifying, the exam being modified is left out so that keeping its own name isn't
        // refused.
        if (modifying() && !session.DBComboExamTag().isEmpty())
            except = session.DBComboExamTag().toLongLong();
        taken = examNameTaken(database, classId, e.name, modifying() ? except : std::nullopt);
    } catch (const db::Error& err) {
        reportDatabaseError(QStringLiteral("The exams of the class could not be read."), err, this);
        return;
    }
    if (taken) {
        // The refusal's wording depends on whether a new exam is being created.
        showRefusal(*this, nameTakenRefusal(!modifying()));
        return;
    }
    SaveNotes();
}

void frmNotesNew::SaveNotes()
{
    classroom::ClassSession& session = *classe_.session();
    const qint64 classId = session.DBComboClasseTag().toLongLong();
    // An existing exam is updated only when the session holds its key and marks a modification;
    // otherwise saveExam receives no key.
    const bool modified = !session.DBComboExamTag().isEmpty() && modifying();
    qint64 examId = 0;
    try {
        db::Database database = openTeacherDatabase();
        examId
            = saveExam(database, classId,
                       modified ? std::optional<qint64>(session.DBComboExamTag().toLongLong()) : std::nullopt, entry());
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The exam could not be saved; nothing of it was written."), e, this);
        return;
    }
    // The exam results window stands in for the class window while it is open: it shows
    // the exam saved from it.
    if (FrmMarks* marks = FrmMarks::current())
        marks->showSavedExam(examId);
    try {
        // A failure here is reported, but the saved exam stands and the dialog still closes.
        classe_.DataExamen->refresh();
        classe_.DBComboExam->refill();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of exams could not be read."), e, this);
    }
    // Enables the class window's exam and pupil lists again.
    classe_.DBComboExam->box()->setEnabled(true);
    classe_.DBComboEliste->box()->setEnabled(true);
    // accept goes through done, which resets the session's flags.
    accept();
}

void frmNotesNew::done(int result)
{
    // done runs for Save, Cancel and Escape alike; unloaded_ makes the reset happen only once.
    if (!unloaded_) {
        unloaded_ = true;
        classroom::ClassSession& session = *classe_.session();
        // The exam key is dropped only when LblShowFrmClasse is "oui"; both flags are cleared
        // every time.
        if (session.LblShowFrmClasse() == QLatin1String("oui"))
            session.setDBComboExamTag(QString());
        session.setLblShowFrmClasse(QString());
        session.setLblModif(QString());
    }
    QDialog::done(result);
}

} // namespace teachers::exams
