/*
 * Holds the shell in force behind free functions that every caller goes through. An installed
 * shell wins; with none installed, a desktop shell made on the first call is used.
 */
#include "platform/shell/shell.h"

#include "platform/shell/desktop_shell.h"

#include <QUrl>

namespace shell {
namespace {

Shell* g_installed = nullptr;

} // namespace

Shell& current()
{
    if (g_installed)
        return *g_installed;
    static DesktopShell desktop;
    return desktop;
}

Shell* install(Shell* shell)
{
    Shell* previous = g_installed;
    g_installed = shell;
    return previous;
}

bool openUrl(const QUrl& url) { return current().openUrl(url); }

// The address is appended to the mailto: scheme as given and goes through openUrl.
bool openMail(const QString& address) { return current().openUrl(QUrl(QStringLiteral("mailto:") + address)); }

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                   WindowState state)
{
    return current().startDetached(program, arguments, workingFolder, state);
}

bool showHelp(const QString& book, int context) { return current().showHelp(book, context); }

} // namespace shell
