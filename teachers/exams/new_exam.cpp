/*
 * Starts a new exam from the class window. When the exam combo is enabled, it opens the modal exam
 * entry dialog directly; that combo belongs to the current marks window if there is one, else to
 * the class window. Otherwise FrmNotation runs first. Its OK saves the chosen grading system and
 * leaves its code and the "Wizard" tag in the class session. A 1 ms timer then slides the dialog
 * off the screen before it is accepted, and NewExam reads that tag afterwards to go on to exam
 * entry.
 */
#include "teachers/exams/new_exam.h"

#include "teachers/exams/exam_records.h"
#include "teachers/exams/frm_marks.h"
#include "teachers/exams/frm_notes_new.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/twips.h"
#include "teachers/classroom/class_records.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/core/program.h"
#include "teachers/windows/controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace teachers::exams {

void ShowExamEntry(classroom::frmClasse& classe, QWidget* owner)
{
    // Form_Load is called before exec, so the entry dialog is loaded before its modal loop starts.
    frmNotesNew entry(classe, owner);
    entry.Form_Load();
    entry.exec();
}

void NewExam(classroom::frmClasse& classe)
{
    FrmMarks* marks = FrmMarks::current();
    // A current marks window's combo decides instead of the class window's, and that window then
    // owns the entry dialog.
    const forms::BoundCombo* exams = marks ? marks->DBComboExam : classe.DBComboExam;
    if (exams->box()->isEnabled()) {
        setMousePointer(13);
        ShowExamEntry(classe, marks ? static_cast<QWidget*>(marks) : &classe);
        return;
    }
    FrmNotation dialog(classe);
    dialog.exec();
    // Only OK sets this tag, so a cancelled choice never leads on to exam entry; clearing it keeps
    // a later call from reading a stale "Wizard".
    if (classe.session()->ImgLoupeTag() == QLatin1String("Wizard")) {
        ShowExamEntry(classe, &classe);
        classe.session()->setImgLoupeTag(QString());
    }
}

FrmNotation::FrmNotation(classroom::frmClasse& classe) : QDialog(&classe), classe_(classe)
{
    setObjectName(QStringLiteral("FrmNotation"));
    setWindowTitle(QStringLiteral("Grading system"));
    setFixedSize(forms::twipsToPixels(7000, 3000));
    Label1 = new QLabel(QStringLiteral("What will be the grading system for this class ?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    setTwipsGeometry(Label1, 240, 120, 6500, 255);
    FrameSys = new QGroupBox(this);
    FrameSys->setObjectName(QStringLiteral("FrameSys"));
    setTwipsGeometry(FrameSys, 240, 420, 6500, 1920);
    const struct {
        int top;
        const char* caption;
    } options[] = {{240, "Numbering system : grades out of 20  (i.e. 18/20 )"},
                   {540, "Numbering system : grades out of 10  (i.e. 8/10 )"},
                   {1020, "Lettering system (A+, A, A-, B+, B, B-, C+, C, C-, D, E)"},
                   {1470, "Percentage system (i.e. 100%)"}};
    // Keys 1 to 4 are the grading-system numbers stored by setGradingSystem, so the map key of the
    // checked button is the value saved (percentage is 4).
    for (int i = 1; i <= 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(options[i - 1].caption), FrameSys);
        option->setObjectName(QStringLiteral("OptionNotation"));
        setTwipsGeometry(option, 180, options[i - 1].top, 6200, 285);
        OptionNotation[i] = option;
    }
    // Lettering is preselected and is also the fallback (3) in OKButton_Click when no button is
    // checked.
    OptionNotation[3]->setChecked(true);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setAutoDefault(false);
    setTwipsGeometry(OKButton, 2300, 2460, 1100, 375);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setAutoDefault(false);
    setTwipsGeometry(CancelButton, 3600, 2460, 1100, 375);
    connect(OKButton, &QPushButton::clicked, this, &FrmNotation::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &FrmNotation::CancelButton_Click);
    TmrClose = new QTimer(this);
    // Each timeout is one step of the closing slide, so the slide runs as a series of ticks rather
    // than one move.
    TmrClose->setInterval(1);
    connect(TmrClose, &QTimer::timeout, this, &FrmNotation::TmrClose_Timer);
}

void FrmNotation::OKButton_Click()
{
    // Once the slide has started the choice is final; clicks during it are ignored so the system
    // is not saved twice.
    if (TmrClose->isActive())
        return;
    setMousePointer(13);
    int chosen = 3;
    for (const auto& [index, option] : OptionNotation)
        if (option->isChecked()) {
            chosen = index;
            break;
        }
    classroom::ClassSession& session = *classe_.session();
    bool ok = false;
    // The class id comes from the session's combo tag; a tag that is not a number saves nothing
    // and leaves the dialog open.
    const qint64 classId = session.DBComboClasseTag().toLongLong(&ok);
    if (!ok) {
        setMousePointer(0);
        return;
    }
    try {
        db::Database database = openTeacherDatabase();
        setGradingSystem(database, classId, chosen);
    } catch (const db::Error& e) {
        setMousePointer(0);
        reportDatabaseError(QStringLiteral("The grading system of the class could not be saved."), e, this);
        return;
    }
    session.setLblNotation(classroom::gradingCode(chosen));
    session.setImgLoupeTag(QStringLiteral("Wizard"));
    setMousePointer(0);
    TmrClose->start();
}

void FrmNotation::CancelButton_Click()
{
    if (TmrClose->isActive())
        return;
    // Cancel never sets ImgLoupeTag, which is how NewExam knows not to continue.
    classe_.session()->setLblShowFrmClasse(QString());
    TmrClose->start();
}

// Escape and the title-bar close come through reject, so they slide out along the Cancel path
// instead of closing at once.
void FrmNotation::reject() { CancelButton_Click(); }

void FrmNotation::TmrClose_Timer()
{
    const QScreen* shown = screen();
    const int screenWidth = forms::pixelsToTwips(shown ? shown->geometry().width() : 0);
    // The start is read once and then advanced in twips by itself, not re-read from x() on each
    // tick.
    if (!slideLeft_)
        slideLeft_ = forms::pixelsToTwips(x());
    // Each tick moves 460 twips right and 170 twips down until the left edge passes the screen
    // width; with no screen the width is 0 and the dialog ends at the first tick.
    if (*slideLeft_ <= screenWidth) {
        ++slides;
        setWindowTitle(QString());
        // The limits set by setFixedSize are lifted so resize(1, 1) can shrink the dialog to a dot
        // while it slides.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        *slideLeft_ += 460;
        move(forms::twipsToPixels(*slideLeft_), y() + forms::twipsToPixels(170));
        resize(1, 1);
        return;
    }
    TmrClose->stop();
    // Both OK and Cancel end as Accepted; NewExam ignores the result and relies on the session
    // tag.
    QDialog::done(QDialog::Accepted);
}

} // namespace teachers::exams
