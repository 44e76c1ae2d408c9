// The class window's menus and pop-ups: the wizard, class deletion and the mail commands.
#include "teachers/classroom/frm_classe.h"

#include "teachers/classroom/class_mail.h"
#include "teachers/classroom/class_records.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/frm_assist.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/shell/shell.h"
#include "teachers/core/program.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/timetable/week_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QMenu>

namespace teachers::classroom {

// Modify and Delete are offered only while the class combo shows some text. With no class chosen,
// both items stay disabled.
void frmClasse::MenuClasse_Click()
{
    const bool shown = !DBComboClasse->box()->currentText().isEmpty();
    MenuModifier->setEnabled(shown);
    MenuSuppr->setEnabled(shown);
}

void frmClasse::MenuModifier_Click()
{
    // The pointer stays changed for as long as the modal wizard runs. It is reset only after exec
    // returns.
    setMousePointer(13);
    frmAssist wizard(this);
    wizard.exec();
    setMousePointer(0);
}

// New exam is enabled only when the pupil buttons' upper bound is non-zero. In other words, at
// least one pupil button must exist above index 0.
void frmClasse::MenuExam_Click() { MenuAddNew->setEnabled(BtnEleveUBound() != 0); }

// The grade entry follows the same rule as a new exam: it is enabled only when there is at least
// one pupil button.
void frmClasse::MenuProf_Click() { MenuAddNote->setEnabled(BtnEleveUBound() != 0); }

void frmClasse::MenuAddNew_Click()
{
    // The session flag is set before showLater runs. If NewExamStarter is still null afterwards,
    // the flag is cleared again, so it is not left set without a starter.
    session_->setLblShowFrmClasse(QStringLiteral("oui"));
    showLater(NewExamStarter);
    if (!NewExamStarter)
        session_->setLblShowFrmClasse(QString());
}

void frmClasse::MenuSuppr_Click()
{
    const QString name = DBComboClasse->box()->currentText();
    // Deletion needs three things: a shown class name, the id of the schedule on screen, and a
    // class tag that parses as a number. If any one is missing, the menu does nothing and shows no
    // message.
    const std::optional<qint64> schedule = shownScheduleId();
    bool ok = false;
    const qint64 id = session_->DBComboClasseTag().toLongLong(&ok);
    if (name.isEmpty() || !schedule || !ok)
        return;
    const QString title = QStringLiteral("You are about to delete") + QLatin1Char(' ') + name + QStringLiteral(" !");
    // The warning depends on whether any pupil buttons exist. A class with pupils gets the
    // exclamation text about losing pupils and grades; an empty class gets a plain question.
    const int answer = BtnEleveUBound() != 0
        ? forms::MsgBox(
            QStringLiteral("Deleting") + QLatin1Char(' ') + name
                + QStringLiteral(" will delete all its pupils and their grades.\nDo you wish to continue ?"),
            forms::vbYesNoCancel + forms::vbExclamation, title, this)
        : forms::MsgBox(QStringLiteral("Do you wish to delete this empty class named") + QLatin1Char(' ') + name
                            + QStringLiteral(" ?"),
                        forms::vbYesNoCancel + forms::vbQuestion, title, this);
    // Only Yes goes on, so No and Cancel both leave the class untouched.
    if (answer != forms::vbYes)
        return;
    try {
        db::Database database = openTeacherDatabase();
        deleteClass(database, *schedule, id, name);
    } catch (const db::Error& e) {
        // On a database error the method returns before the timetable or the combo are touched, so
        // the window still shows the class.
        reportDatabaseError(
            QStringLiteral("The class \"%1\" could not be deleted; nothing of it was removed.").arg(name), e, this);
        return;
    }
    // Once the class is gone, the timetable grid is cleared and reloaded from the database, so the
    // lessons deleted with the class disappear from the week grid. This happens only when the
    // program has a timetable form.
    if (EmploiForm* main = Program::instance().emploiForm()) {
        main->grid().clear();
        LoadSchedule(*main);
    }
    // An empty bound value leaves the combo showing no class before the class list is read again.
    // If the refresh fails, the error is reported, but the deletion stands.
    DBComboClasse->setBoundValue(db::Value()); // shows no class
    try {
        DataClasse->refresh();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of classes could not be read."), e, this);
    }
}

// Undoes what LoadClass fills in. It clears the pupil-count caption, the class tag and the
// notation, empties the exam and pupil recordsets, and disables both combos.
void frmClasse::showClassless()
{
    CmdPupils->setText(QString());
    session_->setDBComboClasseTag(QString());
    session_->setLblNotation(QString());
    DataExamen->setRecordset(db::Recordset());
    DataEliste->setRecordset(db::Recordset());
    DBComboExam->box()->setEnabled(false);
    DBComboEliste->box()->setEnabled(false);
}

void frmClasse::BtnEleve_MouseDown(int index)
{
    // A press on an index with no button is ignored.
    const auto it = BtnEleve.find(index);
    if (it == BtnEleve.end())
        return;
    PlanButton* b = it->second;
    // The menu caption uses the tool tip, which holds the full display name, not the button's
    // possibly elided text.
    MenuEmail->setText(QStringLiteral("&Send an E-mail to ") + b->toolTip());
    // The old address is cleared first. Then a non-numeric Tag, or a failed read, leaves the
    // E-mail item disabled instead of pointing at the previously pressed pupil.
    EmailEleve.clear();
    bool ok = false;
    const qint64 id = b->Tag.toLongLong(&ok);
    try {
        db::Database database = openTeacherDatabase();
        if (ok)
            EmailEleve = pupilAddress(database, id);
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The pupil's e-mail address could not be read."), e, this);
    }
    MenuEmail->setEnabled(!EmailEleve.isEmpty());
    MenuEleves->popup(QCursor::pos());
}

void frmClasse::CmdBureau_MouseDown()
{
    // The copies are emptied on each press. EmailPremier, however, is replaced only when an
    // address is found, so an old value can remain while Send to all stays disabled.
    EmailCopies.clear();
    bool ok = false;
    const qint64 id = session_->DBComboClasseTag().toLongLong(&ok);
    QStringList found;
    try {
        db::Database database = openTeacherDatabase();
        if (ok)
            found = classAddresses(database, id);
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The e-mail addresses of the class could not be read."), e, this);
    }
    // The raw list becomes the first address plus a ';'-terminated list of copies. Entries that
    // are not addresses, and repeats of the first address, are left out.
    const ClassAddresses addresses = gatherClassAddresses(found);
    MenuEmailAll->setEnabled(!addresses.EmailPremier.isEmpty());
    if (!addresses.EmailPremier.isEmpty()) {
        EmailPremier = addresses.EmailPremier;
        EmailCopies = addresses.EmailCopies;
    }
    MenuProf->popup(QCursor::pos());
}

namespace {
void openMail(const QUrl& url, QWidget* parent)
{
    // When the shell cannot open the mailto URL, the user gets a message box; otherwise nothing is
    // shown.
    if (!shell::openUrl(url))
        forms::MsgBox(QStringLiteral("Your e-mail program could not be started."), forms::vbExclamation,
                      QString::fromLatin1(kProductName), parent);
}
} // namespace

void frmClasse::MenuEmail_Click()
{
    setMousePointer(13);
    openMail(pupilMailUrl(EmailEleve), this);
    setMousePointer(0);
}

void frmClasse::MenuEmailAll_Click()
{
    setMousePointer(13);
    // If the copy list makes the message too long, mailToAll puts the copies in clipboard text and
    // builds a URL that has only the first address. In that case the clipboard is filled before
    // the mail program opens.
    const MailToAll mail = mailToAll({EmailPremier, EmailCopies});
    if (!mail.clipboard.isEmpty())
        QApplication::clipboard()->setText(mail.clipboard);
    openMail(mail.url, this);
    // The copies are dropped after each send, so the next send needs a fresh press on the desk
    // button to gather them again.
    EmailCopies.clear();
    setMousePointer(0);
}

} // namespace teachers::classroom
