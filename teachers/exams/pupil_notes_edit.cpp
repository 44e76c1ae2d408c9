// The pupil grades window's note and web address: editing, saving, opening the address and
// the questions when the window closes with an edit open.
#include "teachers/exams/frm_note_eleves.h"

#include "teachers/exams/exam_records.h"
#include "teachers/exams/marks_window_parts.h"
#include "teachers/exams/pupil_web.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/messages.h"
#include "platform/shell/shell.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/core/program.h"
#include "teachers/windows/controls.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace teachers::exams {

namespace {
// The button captions are the edit state: captionIs compares against these exact strings, mnemonic
// '&' included, so each Edit and Save pair must stay distinct.
constexpr char kNoteEdit[] = "E&dit...";
constexpr char kNoteSave[] = "S&ave";
constexpr char kWebEdit[] = "&Edit...";
constexpr char kWebSave[] = "&Save";
constexpr char kGo[] = "&Go !";
constexpr char kCancel[] = "&Cancel";
// Widths of TxtWeb in twips: wide when Go is hidden, narrow to leave room for CmdGo (3630 + 3935 =
// 7565, just left of Go at 7590).
constexpr int kWideWeb = 4650;
constexpr int kNarrowWeb = 3935;

bool captionIs(const QPushButton* b, const char* caption) { return b->text() == QLatin1String(caption); }
} // namespace

void frmNoteEleves::buildNotes()
{
    TxtMisc = new QLineEdit(FrameNotes);
    TxtMisc->setObjectName(QStringLiteral("TxtMisc"));
    setTwipsGeometry(TxtMisc, 3630, 4680, 4650, 315);
    CmdEditM = new QPushButton(QString::fromLatin1(kNoteEdit), FrameNotes);
    CmdEditM->setObjectName(QStringLiteral("CmdEditM"));
    setTwipsGeometry(CmdEditM, 8300, 4680, 645, 315);
    TxtWeb = new QLineEdit(FrameNotes);
    TxtWeb->setObjectName(QStringLiteral("TxtWeb"));
    setTwipsGeometry(TxtWeb, 3630, 5085, kNarrowWeb, 315);
    CmdGo = new QPushButton(QString::fromLatin1(kGo), FrameNotes);
    CmdGo->setObjectName(QStringLiteral("CmdGo"));
    setTwipsGeometry(CmdGo, 7590, 5085, 645, 315);
    CmdEditW = new QPushButton(QString::fromLatin1(kWebEdit), FrameNotes);
    CmdEditW->setObjectName(QStringLiteral("CmdEditW"));
    setTwipsGeometry(CmdEditW, 8300, 5085, 645, 315);
    // Both boxes start in the shown, disabled state until their Edit button is pressed.
    showBoxEditing(TxtMisc, false);
    showBoxEditing(TxtWeb, false);
    connect(CmdEditM, &QPushButton::clicked, this, &frmNoteEleves::CmdEditM_Click);
    connect(CmdEditW, &QPushButton::clicked, this, &frmNoteEleves::CmdEditW_Click);
    connect(CmdGo, &QPushButton::clicked, this, &frmNoteEleves::CmdGo_Click);
}

void frmNoteEleves::showWebButton(bool shown)
{
    CmdGo->setVisible(shown);
    // Only the width changes; the box keeps its place and height.
    setTwipsGeometry(TxtWeb, leftTwips(TxtWeb), topTwips(TxtWeb), shown ? kNarrowWeb : kWideWeb, heightTwips(TxtWeb));
}

void frmNoteEleves::endEdit()
{
    // The pupil combo comes back only when neither box is still in its Save state, so the pupil
    // cannot change under an open edit.
    DBComboPupil->box()->setEnabled(!captionIs(CmdEditM, kNoteSave) && !captionIs(CmdEditW, kWebSave));
    MSFlexGrid1->setFocus();
}

void frmNoteEleves::CmdEditM_Click()
{
    if (captionIs(CmdEditM, kNoteEdit)) {
        CmdEditM->setText(QString::fromLatin1(kNoteSave));
        showBoxEditing(TxtMisc, true);
        DBComboPupil->box()->setEnabled(false);
    } else if (captionIs(CmdEditM, kNoteSave)) {
        // A failed check shows its message and keeps the box in edit with the Save caption.
        if (!noteChecksPass(TxtMisc, false))
            return;
        CmdEditM->setText(QString::fromLatin1(kNoteEdit));
        showBoxEditing(TxtMisc, false);
        endEdit();
        // SavePupilNotes writes both box texts at once, the web address along with the note.
        SavePupilNotes();
    }
}

bool frmNoteEleves::webChecksPass(bool both)
{
    // A web address has at most 70 characters; with both false the bar check runs only after the
    // length check passes.
    return freeTextChecksPass(TxtWeb, 70, QStringLiteral(" web site address"), QStringLiteral("a web site address !"),
                              both);
}

void frmNoteEleves::CmdEditW_Click()
{
    if (captionIs(CmdEditW, kWebEdit)) {
        // During an edit Go stays visible but is captioned Cancel, so the same button discards the
        // edit.
        showWebButton(true);
        CmdEditW->setText(QString::fromLatin1(kWebSave));
        CmdGo->setText(QString::fromLatin1(kCancel));
        showBoxEditing(TxtWeb, true);
        DBComboPupil->box()->setEnabled(false);
    } else if (captionIs(CmdEditW, kWebSave)) {
        if (!webChecksPass(false))
            return;
        CmdEditW->setText(QString::fromLatin1(kWebEdit));
        showBoxEditing(TxtWeb, false);
        CmdGo->setText(QString::fromLatin1(kGo));
        showWebButton(hasWebAddress(TxtWeb->text()));
        endEdit();
        SavePupilNotes();
    }
}

void frmNoteEleves::CmdGo_Click()
{
    // Under the Go caption the button opens the address; under Cancel it ends the web edit.
    if (captionIs(CmdGo, kGo)) {
        const std::optional<QUrl> url = openableWebAddress(TxtWeb->text());
        if (!url) {
            forms::MsgBox(QStringLiteral("Only web addresses starting with http:// or https:// can be opened."),
                          forms::vbExclamation, QString::fromLatin1(kProductName), this);
            return;
        }
        if (!shell::openUrl(*url))
            forms::MsgBox(QStringLiteral("Your web browser could not be started."), forms::vbExclamation,
                          QString::fromLatin1(kProductName), this);
        return;
    }
    // Cancel restores the stored address from the database instead of the typed text; with no
    // record or a read error the box is left empty.
    CmdEditW->setText(QString::fromLatin1(kWebEdit));
    showBoxEditing(TxtWeb, false);
    QString stored;
    try {
        db::Database database = openTeacherDatabase();
        if (const std::optional<PupilNotes> notes
            = readPupilNotes(database, classe_.session()->DBComboElisteTag().toLongLong()))
            stored = notes->web;
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The pupil's web address could not be read."), e, this);
    }
    TxtWeb->setText(stored);
    CmdGo->setText(QString::fromLatin1(kGo));
    showWebButton(hasWebAddress(stored));
    endEdit();
}

void frmNoteEleves::SavePupilNotes()
{
    bool ok = false;
    // A pupil tag that is not a number saves nothing and shows no message.
    const qint64 pupilId = classe_.session()->DBComboElisteTag().toLongLong(&ok);
    if (!ok)
        return;
    try {
        db::Database database = openTeacherDatabase();
        savePupilNotes(database, pupilId, {TxtWeb->text(), TxtMisc->text()});
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The pupil's note and web address could not be saved."), e, this);
        // A failed save leaves the same "Annule" flag that the closing questions leave on Cancel
        // or a failed check.
        CmdEditMTag = QStringLiteral("Annule");
    }
}

void frmNoteEleves::AskSaveMiscNote()
{
    // The question is asked only while the note is being edited. The closing runs both checks
    // (both = true), and askToSaveEdit returns false on Cancel or a failed check, which leaves the
    // flag.
    if (captionIs(CmdEditM, kNoteSave)
        && !askToSaveEdit(
            this, DBComboPupil->box()->currentText() + QStringLiteral("'s miscellaneous field."),
            QStringLiteral("Do you wish to save its new content ?"),
            QStringLiteral("Save miscellaneous field's new content ?"), forms::vbYesNoCancel + forms::vbQuestion,
            [this] { return noteChecksPass(TxtMisc, true); }, [this] { SavePupilNotes(); }))
        CmdEditMTag = QStringLiteral("Annule");
}

void frmNoteEleves::AskSaveWebAddress()
{
    // The web question writes the same CmdEditMTag flag as the note question, so either one can
    // keep the window open.
    if (captionIs(CmdEditW, kWebSave)
        && !askToSaveEdit(
            this, DBComboPupil->box()->currentText() + QStringLiteral("'s web site address."),
            QStringLiteral("Do you wish to save the new address ?"), QStringLiteral("Beware !"),
            forms::vbYesNoCancel + forms::vbExclamation, [this] { return webChecksPass(true); },
            [this] { SavePupilNotes(); }))
        CmdEditMTag = QStringLiteral("Annule");
}

} // namespace teachers::exams
