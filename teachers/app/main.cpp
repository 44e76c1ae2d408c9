// teachers: the teacher's weekly timetables, classes, pupils, exams and grades (Lumendo).
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/single_instance.h"
#include "teachers/classroom/class_window.h"
#include "teachers/timetable/frm_splash.h"
#include "teachers/timetable/pictures.h"
#include "teachers/timetable/program.h"
#include "teachers/timetable/teacher_database.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(teachers::kProductName));
    QApplication::setWindowIcon(teachers::pictures::appIcon());
    // The main window ends the program when it closes, whatever else is hidden then.
    QApplication::setQuitOnLastWindowClosed(false);
    forms::setButtonLanguage(forms::ButtonLanguage::English);
    db::setErrorLanguage(db::ErrorLanguage::English);

    // A second copy ends at once, silently.
    forms::SingleInstance instance(QString::fromLatin1(teachers::kProgramName));
    if (!instance.isFirst())
        return 0;

    teachers::Program& program = teachers::Program::instance();
    if (program.folder().isEmpty()) {
        forms::MsgBox(QStringLiteral("The data folder of Lumendo cannot be created."), forms::vbCritical);
        return 1;
    }
    try {
        teachers::ensureTeacherDatabase(program.databasePath());
    } catch (const db::Error& e) {
        forms::MsgBox(QStringLiteral("Teacher.mdb cannot be created in %1.\n\n%2").arg(program.folder(), e.message()),
                      forms::vbCritical);
        return 1;
    }
    teachers::classroom::installClassWindow();

    auto* splash = new teachers::frmSplash;
    splash->Form_Load();
    splash->show();
    return app.exec();
}
