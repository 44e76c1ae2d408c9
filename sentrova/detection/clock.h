#pragma once
#include <QDateTime>

namespace sentrova {

// Where detection reads the time; tests give it a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Seconds since midnight, with their fraction.
    virtual double secondsOfDay() const;
};

// Both readings are asked on every frame while the motion lasts: the local time's offset
// from UTC is looked up again only when the time passes a quarter of an hour, where every
// change of local time falls, rather than the time zone being read on every call.
class SystemClock final : public Clock {
public:
    // The local time, as a time at its offset from UTC.
    QDateTime now() const override;
    double secondsOfDay() const override;

private:
    qint64 offsetMsAt(qint64 utcMs) const;

    mutable qint64 offsetFromMs_ = 0; // the UTC span the offset holds for
    mutable qint64 offsetUntilMs_ = 0;
    mutable qint64 offsetMs_ = 0;
};

// Seconds from t0 to now, both seconds of the day; a now before t0 means midnight passed.
double elapsedSeconds(double t0, double now);

} // namespace sentrova
