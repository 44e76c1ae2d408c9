/*
 * Runs the start-up checks in order. It takes the single-instance lock, then makes sure
 * Teacher.mdb exists. A second copy returns 0 with no message. A folder that cannot be made or
 * written, or a database that cannot be created, is shown to the user and returns 1.
 */
#include "teachers/core/start_checks.h"

#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/single_instance.h"
#include "teachers/core/program.h"
#include "teachers/core/teacher_database.h"

namespace teachers {

std::optional<int> checkStart(std::unique_ptr<forms::SingleInstance>* instance)
{
    *instance = std::make_unique<forms::SingleInstance>(QString::fromLatin1(kProgramName));
    switch ((*instance)->outcome()) {
    case forms::SingleInstance::Outcome::First: break;
    case forms::SingleInstance::Outcome::AlreadyRunning: return 0;
    case forms::SingleInstance::Outcome::FolderNotMade:
    case forms::SingleInstance::Outcome::FolderNotWritable:
        forms::MsgBox((*instance)->folderProblem(), forms::vbCritical);
        return 1;
    }
    Program& program = Program::instance();
    try {
        ensureTeacherDatabase(program.databasePath());
    } catch (const db::Error& e) {
        forms::MsgBox(QStringLiteral("Teacher.mdb cannot be created in %1.\n\n%2").arg(program.folder(), e.message()),
                      forms::vbCritical);
        return 1;
    }
    // No exit code: the program may go on.
    return std::nullopt;
}

} // namespace teachers
