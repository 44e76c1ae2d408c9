/*
 * Starts programs, passing most launches to the base desktop shell. A minimised launch in an X11
 * session starts the process here instead and records its pid with a deadline. A timer then polls
 * each watched pid, asking the minimiser to iconify its window. Each entry is dropped once
 * iconified or past its deadline. finishWatching runs the same polling synchronously.
 */
#include "pivola/launch_shell.h"

#include "pivola/x11_minimiser.h"

#include <QGuiApplication>
#include <QProcess>
#include <QThread>

namespace pivola {
namespace {

constexpr int kTickMs = 100;

bool x11Session() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

} // namespace

LaunchShell::LaunchShell(int waitMs) : waitMs_(waitMs)
{
    timer_.setInterval(kTickMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

LaunchShell::~LaunchShell() = default;

bool LaunchShell::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                shell::WindowState state)
{
    if (state != shell::WindowState::Minimized || !x11Session())
        return DesktopShell::startDetached(program, arguments, workingFolder, state);
    // The minimiser is made on the first minimised X11 launch and then reused. If it is not ok,
    // the base shell starts the program instead.
    if (!x11_)
        x11_ = std::make_unique<X11Minimiser>();
    if (!x11_->ok())
        return DesktopShell::startDetached(program, arguments, workingFolder, state);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return false;
    watched_.push_back({pid, QDeadlineTimer(waitMs_)});
    timer_.start();
    return true;
}

void LaunchShell::tick()
{
    // A window asked for stays watched until the window manager has iconified it.
    std::erase_if(watched_, [this](const Watched& w) {
        return x11_->minimiseWindowOf(w.pid) == MinimiseStep::Iconified || w.deadline.hasExpired();
    });
    if (watched_.empty())
        timer_.stop();
}

void LaunchShell::finishWatching()
{
    while (watching()) {
        tick();
        if (watching())
            QThread::msleep(kTickMs);
    }
}

} // namespace pivola
