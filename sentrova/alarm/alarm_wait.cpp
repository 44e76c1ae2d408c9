#include "sentrova/alarm/alarm_wait.h"

#include "sentrova/detection/clock.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace sentrova {

void EventPump::pumpOnce()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

void EventPump::block(int ms) { QThread::msleep(ulong(ms)); }

void WaitSeconds(int seconds, const Clock& clock, Pump& pump)
{
    const double start = clock.secondsOfDay();
    while (elapsedSeconds(start, clock.secondsOfDay()) < seconds)
        pump.pumpOnce();
}

} // namespace sentrova
