// The main window's commands: the schedule and class lists, the menus and the birthday icon.
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "teachers/core/birthdays.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_data.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/frm_birthday.h"
#include "teachers/windows/frm_report.h"
#include "teachers/windows/frm_splash.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace teachers {

void EmploiForm::buildMenus()
{
    MenuET = menuBar()->addMenu(QStringLiteral("&Schedule"));
    MenuET->setObjectName(QStringLiteral("MenuET"));
    MenuNew = MenuET->addAction(QStringLiteral("&New"), this, &EmploiForm::MenuNew_Click);
    MenuModifier = MenuET->addAction(QStringLiteral("&Modify"), this, &EmploiForm::MenuModifier_Click);
    MenuSuppr = MenuET->addAction(QStringLiteral("&Delete"), this, &EmploiForm::MenuSuppr_Click);
    MenuQuitter = MenuET->addAction(QStringLiteral("&Exit"), this, &EmploiForm::MenuQuitter_Click);
    // The Schedule and Report menus set which items are enabled each time they are about to open.
    connect(MenuET, &QMenu::aboutToShow, this, &EmploiForm::MenuET_Click);

    MenuReport = menuBar()->addMenu(QStringLiteral("&Report"));
    MenuReport->setObjectName(QStringLiteral("MenuReport"));
    MenuRepThis = MenuReport->addAction(QStringLiteral("&This schedule"), this, &EmploiForm::MenuRepThis_Click);
    MenuRepAll = MenuReport->addAction(QStringLiteral("&All schedules"), this, &EmploiForm::MenuRepAll_Click);
    connect(MenuReport, &QMenu::aboutToShow, this, &EmploiForm::MenuReport_Click);

    MenuAide = menuBar()->addMenu(QStringLiteral("&Help"));
    MenuAide->setObjectName(QStringLiteral("MenuAide"));
    MenuHelpOn = MenuAide->addAction(QStringLiteral("&Search for help on..."), this, &EmploiForm::MenuHelpOn_Click);
    MenuHelpContents
        = MenuAide->addAction(QStringLiteral("&Table of contents"), this, &EmploiForm::MenuHelpContents_Click);
    Separateur1 = MenuAide->addSeparator();
    MenuAbout = MenuAide->addAction(QStringLiteral("&About"), this, &EmploiForm::MenuAbout_Click);
}

void EmploiForm::DBComboSched_Change()
{
    // With no schedule chosen, the class list is disabled and the birthday icon hidden; the grid
    // keeps what it showed.
    if (DBComboSched->box()->currentText().isEmpty()) {
        DBCombo2->box()->setEnabled(false);
        ImageBirth->hide();
        return;
    }
    DBCombo2->box()->setEnabled(true);
    // The grid is emptied before LoadSchedule fills it, then birthdays are checked for the new
    // schedule.
    grid_->clear();
    LoadSchedule(*this);
    CheckBirthdays(*this);
}

void EmploiForm::MenuET_Click()
{
    // Modify and Delete need a shown schedule; New and Exit are always enabled.
    const bool shown = !DBComboSched->box()->currentText().isEmpty();
    MenuModifier->setEnabled(shown);
    MenuSuppr->setEnabled(shown);
    MenuNew->setEnabled(true);
    MenuQuitter->setEnabled(true);
}

void EmploiForm::runWizard(bool newSchedule)
{
    // The schedule editor is a part of its own; until it is there the items do nothing.
    const auto& opener = Program::instance().scheduleWizardOpener;
    // With no opener registered, New and Modify return at once and the clock keeps running.
    if (!opener)
        return;
    // The clock is stopped here, and this method does not start it again.
    Timer0->setEnabled(false);
    setMousePointer(13);
    ClearHighlight();
    // Only New marks the grid as a new schedule; Modify leaves that flag as it is.
    if (newSchedule)
        grid_->setNewSchedule(true);
    opener();
}

void EmploiForm::MenuNew_Click() { runWizard(true); }

void EmploiForm::MenuModifier_Click() { runWizard(false); }

void EmploiForm::MenuSuppr_Click()
{
    const QString name = DBComboSched->box()->currentText();
    if (name.isEmpty())
        return;
    const int answer = forms::MsgBox(
        QStringLiteral("Deleting") + QLatin1Char(' ') + name
            + QStringLiteral(" will cascade delete all its associated classes, pupils and grades !") + QLatin1Char('\n')
            + QStringLiteral("Do you wish to continue ?"),
        forms::vbYesNoCancel + forms::vbExclamation,
        QStringLiteral("You are about to delete") + QLatin1Char(' ') + name + QStringLiteral(" !"), this);
    // Only Yes deletes; No and Cancel leave the schedule.
    if (answer != forms::vbYes)
        return;
    try {
        db::Database database = openTeacherDatabase();
        deleteSchedule(database, name);
    } catch (const db::Error& e) {
        reportDatabaseError(
            QStringLiteral("The schedule \"%1\" could not be deleted; nothing of it was removed.").arg(name), e, this);
        // After a failed delete the window keeps showing the schedule.
        return;
    }
    // After the delete, the grid, the work total, the schedule choice, the grid's schedule and the
    // class rows are reset, then the schedule list is read again so the deleted name drops out.
    grid_->clear();
    CmdWorkTime->setText(QString());
    DBComboSched->setBoundValue(db::Value());
    grid_->setSchedule(std::nullopt);
    DataClasse->setRecordset(db::Recordset());
    try {
        DatPrimaryRs->refresh();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of schedules could not be read."), e, this);
    }
}

void EmploiForm::MenuQuitter_Click() { close(); }

void EmploiForm::MenuReport_Click()
{
    // This schedule needs a loaded schedule; All schedules also needs at least two names listed,
    // so with a single schedule only the first item is enabled.
    if (grid_->schedule()) {
        MenuRepThis->setEnabled(true);
        MenuRepAll->setEnabled(DBComboSched->count() >= 2);
    } else {
        MenuRepThis->setEnabled(false);
        MenuRepAll->setEnabled(false);
    }
}

void EmploiForm::showReport(bool allSchedules)
{
    frmReport report(this);
    // The dialog only opens when its Form_Load returns true.
    if (report.Form_Load(allSchedules, DBComboSched->box()->currentText(), grid_->schedule()))
        report.exec();
}

void EmploiForm::MenuRepThis_Click()
{
    setMousePointer(13);
    showReport(false);
    // The pointer is reset only after the report dialog closes.
    setMousePointer(0);
}

void EmploiForm::MenuRepAll_Click() { showReport(true); }

void EmploiForm::MenuHelpOn_Click() { HelpSearch(); }

void EmploiForm::MenuHelpContents_Click() { HelpContents(); }

void EmploiForm::MenuAbout_Click()
{
    Picture1->setFocus();
    if (frmSplash* splash = Program::instance().splash())
        splash->showAbout(this);
}

void EmploiForm::DBCombo2_Change()
{
    // A cleared class choice does nothing; otherwise the clock stops and Timer2 opens the class
    // window on its first tick, after this change has been handled.
    if (DBCombo2->box()->currentText().isEmpty())
        return;
    Timer0->setEnabled(false);
    Timer2->setEnabled(true);
}

void EmploiForm::Timer2_Timer()
{
    // One-shot: the timer turns itself off before anything else.
    Timer2->setEnabled(false);
    ClearHighlight();
    const auto& opener = Program::instance().classWindowOpener;
    if (!opener) {
        // Without the class window the choice is simply undone.
        DBCombo2->setBoundValue(db::Value());
        // The clock, stopped by DBCombo2_Change, restarts only on this path; when the class window
        // opens, this window hides with the clock still off.
        Timer0->setEnabled(true);
        return;
    }
    setMousePointer(11);
    opener(DBCombo2->box()->currentText());
    hide();
}

void EmploiForm::ImageBirth_Click()
{
    const std::optional<qint64> id = grid_->schedule();
    FrmBirthday* window = Program::instance().birthdayForm();
    // The click is ignored without a loaded schedule or a birthday window.
    if (!id || !window)
        return;
    BirthdayList list;
    try {
        db::Database database = openTeacherDatabase();
        list = birthdaysToday(database, *id, Program::instance().now().date());
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("Today's birthdays could not be read."), e, this);
        return;
    }
    // No birthday today hides the icon instead of opening an empty window.
    if (list.pupils.empty()) {
        ImageBirth->hide();
        return;
    }
    // Unreadable dates only bring a warning; the window still opens afterwards.
    if (!list.unreadableDates.isEmpty())
        forms::MsgBox(QStringLiteral("The birth year of these pupils cannot be read, so their age is not shown:\n")
                          + list.unreadableDates.join(QLatin1Char('\n')),
                      forms::vbExclamation, QString::fromLatin1(kProductName), this);
    window->fill(list);
    window->exec();
}

} // namespace teachers
