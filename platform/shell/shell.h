#pragma once
#include <QString>
#include <QStringList>

class QUrl;

namespace shell {

// How a started program's first window should appear. Where the desktop offers no way to
// ask a program to start minimised, it starts in a normal window.
enum class WindowState { Normal, Minimized };

// What a program asks of the desktop: open an address, start another program, show help.
// Programs call the free functions below; tests install a RecordingShell in its place.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens a web page, a mailto: address or a file in the user's own programs.
    virtual bool openUrl(const QUrl& url) = 0;

    // Starts program with its argument vector, never through a command line, without
    // waiting for it. workingFolder empty: the caller's current folder.
    virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                               WindowState state)
        = 0;

    // Opens the page of a help book (see help.h) for a context number; 0 opens its contents.
    virtual bool showHelp(const QString& book, int context) = 0;
};

// The shell in force: the desktop's unless another one is installed.
Shell& current();

// Installs a shell (nullptr: the desktop's again) and returns the one it replaces.
Shell* install(Shell* shell);

bool openUrl(const QUrl& url);
bool openMail(const QString& address);
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                   WindowState state = WindowState::Normal);
bool showHelp(const QString& book, int context);

} // namespace shell
