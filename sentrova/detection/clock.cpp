/*
 * Gives the local time and the seconds of the day as UTC plus an offset, where the offset is
 * cached for a quarter-hour span of UTC. Also measures elapsed seconds across midnight.
 */
#include "sentrova/detection/clock.h"

namespace sentrova {

double Clock::secondsOfDay() const { return now().time().msecsSinceStartOfDay() / 1000.0; }

qint64 SystemClock::offsetMsAt(qint64 utcMs) const
{
    constexpr qint64 kQuarterHourMs = 15 * 60 * 1000;
    // The span starts as 0 to 0, so the first call always looks up the offset. For example, utcMs
    // 1,000,000 caches the offset from 900,000 up to 1,800,000.
    if (utcMs < offsetFromMs_ || utcMs >= offsetUntilMs_) {
        offsetMs_ = qint64(QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc()) * 1000;
        offsetFromMs_ = utcMs - utcMs % kQuarterHourMs;
        offsetUntilMs_ = offsetFromMs_ + kQuarterHourMs;
    }
    return offsetMs_;
}

QDateTime SystemClock::now() const
{
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(utc, Qt::OffsetFromUTC, int(offsetMsAt(utc) / 1000));
}

double SystemClock::secondsOfDay() const
{
    constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    qint64 local = (utc + offsetMsAt(utc)) % kDayMs;
    // A negative offset can take the sum below zero, so a day is added back.
    if (local < 0)
        local += kDayMs;
    return local / 1000.0;
}

double elapsedSeconds(double t0, double now)
{
    const double elapsed = now - t0;
    return elapsed < 0 ? 86400 - t0 + now : elapsed;
}

} // namespace sentrova
