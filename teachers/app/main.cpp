// teachers: the teacher's weekly timetables, classes, pupils, exams and grades (Lumendo).
#include "platform/db/error.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/forms/single_instance.h"
#include "platform/runtime/program_language.h"
#include "teachers/classroom/class_window.h"
#include "teachers/core/pictures.h"
#include "teachers/core/program.h"
#include "teachers/core/start_checks.h"
#include "teachers/exams/exam_windows.h"
#include "teachers/timetable/main_window.h"
#include "teachers/windows/frm_splash.h"
#include "teachers/wizard/frm_wizard.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(teachers::kProductName));
    QApplication::setWindowIcon(teachers::pictures::appIcon());
    // The main window ends the program when it closes, whatever else is hidden then.
    QApplication::setQuitOnLastWindowClosed(false);
    runtime::setProgramLanguage(runtime::Language::English);

    // Holds the single-instance guard for the whole run of main; checkStart gives an exit code
    // when the program must stop before any window opens.
    std::unique_ptr<forms::SingleInstance> instance;
    if (const std::optional<int> code = teachers::checkStart(&instance))
        return *code;
    // Tidies the program's data folder before any window is installed.
    forms::sweepDataFolder(QString::fromLatin1(teachers::kProgramName));
    // The windows are installed before the splash, which opens the rest of the program.
    teachers::installMainWindow();
    teachers::classroom::installClassWindow();
    teachers::exams::installExamWindows();
    teachers::wizard::installScheduleWizard();

    // The splash has no parent; app.exec() keeps running until something calls quit, since closing
    // the last window no longer ends the program.
    auto* splash = new teachers::frmSplash;
    splash->Form_Load();
    splash->show();
    return app.exec();
}
