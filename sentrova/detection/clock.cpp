#include "sentrova/detection/clock.h"

namespace sentrova {

double Clock::secondsOfDay() const { return now().time().msecsSinceStartOfDay() / 1000.0; }

double SystemClock::secondsOfDay() const
{
    constexpr qint64 kQuarterHourMs = 15 * 60 * 1000;
    constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    if (utc < offsetFromMs_ || utc >= offsetUntilMs_) {
        offsetMs_ = qint64(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
        offsetFromMs_ = utc - utc % kQuarterHourMs;
        offsetUntilMs_ = offsetFromMs_ + kQuarterHourMs;
    }
    qint64 local = (utc + offsetMs_) % kDayMs;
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
