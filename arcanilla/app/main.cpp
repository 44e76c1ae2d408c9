/*
 * Starts the program: it builds the application, makes sure the data folder exists, copies in any
 * shipped files that are missing, runs the one-time unpacking and shows the main window maximized.
 * If the data folder cannot be made, the program ends with exit code 1. A failed install is only
 * reported, and startup goes on.
 */
#include "arcanilla/first_start.h"
#include "arcanilla/tarot.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/forms/qt_translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Arcanilla"));
    forms::useQtTranslations();
    const QString title = QString::fromLatin1(arcanilla::kProgramTitle);

    const QString folder = arcanilla::programFolder();
    if (folder.isEmpty()) {
        forms::MsgBox(QStringLiteral("No se pudo crear la carpeta de datos de Arcanilla."), forms::vbCritical, title);
        return 1;
    }
    forms::sweepDataFolder(QStringLiteral("arcanilla"));
    QString error;
    arcanilla::installShippedFiles(arcanilla::shippedFolder(), folder, &error);
    if (!error.isEmpty())
        forms::MsgBox(error, forms::vbCritical, title);
    arcanilla::runFirstStartStep(folder);

    arcanilla::Tarot window(folder);
    window.showMaximized();
    return app.exec();
}
