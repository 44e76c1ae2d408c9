// Pivola: launches named groups of programs, from its window or from the command line
// ("pivola /Oficina" launches the group Oficina: the first character is a switch).
#include "pivola/form1.h"
#include "pivola/launch_shell.h"
#include "pivola/program.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/qt_translations.h"
#include "platform/forms/start_folder.h"
#include "platform/shell/shell.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // The argument text as one line, whatever Qt makes of the arguments afterwards.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    const QString arguments = words.join(QLatin1Char(' '));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pivola"));
    forms::useQtTranslations();
    QApplication::setQuitOnLastWindowClosed(false);

    if (forms::startDataFolder(QStringLiteral("pivola"), QStringLiteral("Pivola")).isEmpty())
        return 1;
    forms::sweepDataFolder(QStringLiteral("pivola"));

    pivola::LaunchShell launchShell;
    shell::install(&launchShell);
    int result = 0;
    {
        pivola::Form1 window;
        QApplication::setWindowIcon(window.windowIcon());
        window.Form_Load(arguments);
        if (!pivola::Program::instance().ended()) {
            window.show();
            result = app.exec();
        }
    }
    // Programs just started minimised are still to be iconified when Pivola ends with them.
    launchShell.finishWatching();
    shell::install(nullptr);
    return result;
}
