/*
 * Provides what the whole program shares. The Program singleton holds data paths, hooks and
 * windows, and the help book's resources are registered once. It also opens the teacher database
 * and reports its errors, tracks a process-wide override mouse pointer, and formats dates in fixed
 * English names.
 */
#include "teachers/core/program.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/runtime/format_date.h"
#include "teachers/core/teacher_database.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void registerTeachersResources() { Q_INIT_RESOURCE(teachers); }

namespace teachers {

Program& Program::instance()
{
    // A function-local static, built on the first call and shared by every later one.
    static Program program;
    return program;
}

QString Program::folder() const { return forms::dataFolder(QString::fromLatin1(kProgramName)); }

QString Program::databasePath() const { return forms::findFileNoCase(folder(), QString::fromLatin1(kDatabaseName)); }

QString Program::shippedHelpBook()
{
    // The static's initializer runs only once, so the resources are registered a single time
    // however often this is called.
    static const bool registered = (registerTeachersResources(), true);
    (void)registered;
    return QStringLiteral(":/teachers/help");
}

void Program::reset()
{
    helpFile_.clear();
    clock_ = nullptr;
    emploi_ = nullptr;
    splash_ = nullptr;
    birthday_ = nullptr;
    mainWindowOpener = nullptr;
    classWindowOpener = nullptr;
    scheduleWizardOpener = nullptr;
}

db::Database openTeacherDatabase() { return db::Database::open(Program::instance().databasePath()); }

void reportDatabaseError(const QString& what, const db::Error& error, QWidget* parent)
{
    forms::MsgBox(what + QStringLiteral("\n\n") + error.message(), forms::vbExclamation,
                  QString::fromLatin1(kProductName), parent);
}

namespace {
// The last pointer set; 0 means this code has no override cursor pushed.
int g_pointer = 0;
}

void setMousePointer(int pointer)
{
    if (pointer == g_pointer)
        return;
    // 11 gives the wait cursor, and any other non-zero value the busy cursor.
    const Qt::CursorShape shape = pointer == 11 ? Qt::WaitCursor : Qt::BusyCursor;
    // Qt keeps override cursors on a stack: push when leaving 0, change in place between non-zero
    // values, pop when returning to 0. This code therefore keeps at most one entry there.
    if (pointer == 0) {
        QApplication::restoreOverrideCursor();
    } else if (g_pointer == 0) {
        QApplication::setOverrideCursor(QCursor(shape));
    } else {
        QApplication::changeOverrideCursor(QCursor(shape));
    }
    g_pointer = pointer;
}

int mousePointer() { return g_pointer; }

QString formatDate(const QDate& date, QStringView pattern)
{
    // A fixed US English locale, so day and month names do not follow the system's language.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return runtime::Format(date, pattern, english);
}

} // namespace teachers
