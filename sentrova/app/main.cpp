/*
 * Starts the program: sets its name and English language, sweeps the data folder, then shows the
 * main window with default services until the event loop ends.
 */
#include "platform/runtime/program_language.h"
#include "platform/forms/data_folder.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/windows/frm_main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sentrova"));
    runtime::speakEnglish();
    forms::sweepDataFolder(QStringLiteral("sentrova"));
    sentrova::frmMain window(sentrova::Services{});
    window.show();
    return app.exec();
}
