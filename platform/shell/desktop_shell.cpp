#include "platform/shell/desktop_shell.h"

#include "platform/shell/help.h"
#include "platform/shell/help_viewer.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace shell {

bool DesktopShell::openUrl(const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); }

bool DesktopShell::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                 WindowState /*state*/)
{
    // X11 and Wayland give a launcher no general way to ask for a minimised first window,
    // so every program starts in a normal window.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    return process.startDetached();
}

bool DesktopShell::showHelp(const QString& book, int context)
{
    const QString page = helpPage(book, context);
    if (page.isEmpty())
        return false;
    HelpViewer::forBook(book)->showPage(page);
    return true;
}

} // namespace shell
