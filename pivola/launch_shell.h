#pragma once
#include "platform/shell/desktop_shell.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <memory>
#include <vector>

namespace pivola {

class X11Minimiser;

// How long a program asked to start minimised is watched for its first window.
inline constexpr int kMinimiseWaitMs = 5000;

// The desktop as Pivola starts programs: as every program starts them, except that a
// program asked to start minimised, in an X11 session, has its first top-level window
// iconified once the window manager shows it (found by its _NET_WM_PID). A program that
// shows none within the wait is left alone, quietly. Outside X11 a program starts
// in a normal window.
class LaunchShell : public shell::DesktopShell {
public:
    // waitMs: how long a program is watched for its first window.
    explicit LaunchShell(int waitMs = kMinimiseWaitMs);
    ~LaunchShell() override;

    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                       shell::WindowState state) override;

    // True while a started program is still watched for its first window.
    bool watching() const { return !watched_.empty(); }
    // Waits until no program is watched (at most the wait): before Pivola ends.
    void finishWatching();

private:
    struct Watched {
        qint64 pid;
        QDeadlineTimer deadline;
    };
    void tick();

    int waitMs_;
    std::unique_ptr<X11Minimiser> x11_;
    std::vector<Watched> watched_;
    QTimer timer_;
};

} // namespace pivola
