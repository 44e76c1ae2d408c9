/*
 * Lets the window's events run while the alarm waits. pumpOnce spins a nested loop for 20 ms,
 * pumpFor spins one until its timer ends or wake quits it, and block sleeps the thread with no
 * events. WaitSeconds repeats pumpFor until the clock says the time is over.
 */
#include "sentrova/alarm/alarm_wait.h"

#include "sentrova/detection/clock.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace sentrova {

void EventPump::pumpOnce()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

void EventPump::pumpFor(int ms)
{
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait early
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    // Nested waits each note the loop outside them, so wake ends only the innermost and the outer
    // one goes on waiting.
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    loop.exec();
    waiting_ = outer;
}

void EventPump::wake()
{
    if (waiting_)
        waiting_->quit();
}

void EventPump::block(int ms) { QThread::msleep(ulong(ms)); }

void WaitSeconds(int seconds, const Clock& clock, Pump& pump)
{
    const double start = clock.secondsOfDay();
    for (;;) {
        const double leftMs = (seconds - elapsedSeconds(start, clock.secondsOfDay())) * 1000;
        if (leftMs <= 0)
            break;
        // The clock counts whole milliseconds: what is left is at least one.
        pump.pumpFor(std::max(1, int(std::ceil(leftMs - 1e-6))));
    }
}

} // namespace sentrova
