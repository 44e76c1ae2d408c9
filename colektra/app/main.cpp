// Colektra: the collection manager of coins, banknotes and stamps.
#include "colektra/app/principal.h"
#include "colektra/core/programa.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/qt_translations.h"
#include "platform/runtime/regional_settings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colektra"));
    forms::useQtTranslations();
    // Closing a window does not end the event loop, so message boxes shown during Form_Load,
    // before the main window is visible, cannot quit the program.
    QApplication::setQuitOnLastWindowClosed(false);
    runtime::useRegionalSettings();

    forms::sweepDataFolder(QStringLiteral("colektra"));
    colektra::Principal principal;
    QApplication::setWindowIcon(principal.windowIcon());
    principal.Form_Load();
    // A start that failed, or that ended the program, returns here without showing the window or
    // running the event loop.
    if (colektra::programa().terminado())
        return 0;
    principal.show();
    return app.exec();
}
