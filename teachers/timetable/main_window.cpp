/*
 * Tells the program how to open the main window: a self-deleting EmploiForm that builds its grid,
 * appears maximized, and only then selects the last session's schedule.
 */
#include "teachers/timetable/main_window.h"

#include "teachers/core/program.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_loader.h"

namespace teachers {

void installMainWindow()
{
    Program::instance().mainWindowOpener = [] {
        auto* main = new EmploiForm;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->Form_Load();
        main->showMaximized();
        StartupLoad(*main);
    };
}

} // namespace teachers
