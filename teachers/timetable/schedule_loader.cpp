/*
 * Connects the main window to schedule_data. It takes the name picked in the window's schedule
 * list, opens the Teacher database, and fills the grid, the work-time button and the class list,
 * or clears them when the schedule has gone. Every database step catches db::Error and passes it
 * to reportDatabaseError, so a failure leaves the window running. StartupLoad only sets the
 * schedule list's value. CheckBirthdays works on the schedule the grid already holds.
 */
#include "teachers/timetable/schedule_loader.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "teachers/core/birthdays.h"
#include "teachers/core/program.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_data.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/data_lists.h"

#include <QComboBox>
#include <QPushButton>

namespace teachers {

std::optional<qint64> shownScheduleId()
{
    const EmploiForm* form = Program::instance().emploiForm();
    // With no main window open there is no schedule to report.
    if (!form)
        return std::nullopt;
    return form->grid().schedule();
}

void LoadSchedule(EmploiForm& form)
{
    const QString name = form.DBComboSched->box()->currentText();
    // An empty name returns before any database is opened.
    if (name.isEmpty())
        return;
    try {
        db::Database database = openTeacherDatabase();
        const std::optional<qint64> id = findScheduleId(database, name);
        if (!id) {
            // A name no longer in the file clears the grid's schedule and the class list before
            // the warning.
            form.grid().setSchedule(std::nullopt);
            form.DataClasse->setRecordset(db::Recordset());
            forms::MsgBox(QStringLiteral("The schedule \"%1\" is not in Teacher.mdb any more.").arg(name),
                          forms::vbExclamation, QString::fromLatin1(kProductName), &form);
            return;
        }
        // The grid is given the id before any brick is loaded onto it.
        form.grid().setSchedule(*id);
        const ScheduleLessons lessons = readLessons(database, *id);
        for (const week::LessonBrick& b : lessons.bricks)
            form.grid().load(b);
        // The caption uses the grid's own total, which counts every brick on the grid; that is why
        // callers clear earlier bricks first.
        form.CmdWorkTime->setText(week::workTimeCaption(form.grid().totalTwips()));
        // The lessons' connection is closed before the class list is filled.
        database.close();

        showTeacherRows(*form.DataClasse, QStringLiteral("SELECT * FROM Classes WHERE IDsched = ? ORDER BY ClassName"),
                        {*id});

        // This warning comes only after the readable lessons and the classes are on screen.
        if (lessons.unreadable > 0)
            forms::MsgBox(QStringLiteral("%1 lesson(s) of \"%2\" have no place in the week and are not shown.")
                              .arg(lessons.unreadable)
                              .arg(name),
                          forms::vbExclamation, QString::fromLatin1(kProductName), &form);
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The schedule \"%1\" could not be loaded.").arg(name), e, &form);
    }
}

void StartupLoad(EmploiForm& form)
{
    QString name;
    try {
        db::Database database = openTeacherDatabase();
        name = readLastSchedule(database);
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The schedule of your last session could not be read."), e, &form);
        // On a read error nothing is chosen in the list.
        return;
    }
    form.DBComboSched->setBoundValue(name);
}

void CheckBirthdays(EmploiForm& form)
{
    // The icon is hidden first, so it stays hidden when there is no schedule, no birthday today or
    // a read error.
    if (form.ImageBirth->isVisibleTo(&form))
        form.ImageBirth->hide();
    const std::optional<qint64> id = form.grid().schedule();
    if (!id)
        return;
    try {
        db::Database database = openTeacherDatabase();
        if (hasBirthdayToday(database, *id, Program::instance().now().date()))
            form.ImageBirth->show();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("Today's birthdays could not be read."), e, &form);
    }
}

} // namespace teachers
