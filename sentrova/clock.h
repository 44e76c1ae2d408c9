#pragma once
#include <QDateTime>

namespace sentrova {

// Where detection reads the time; tests give it a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Seconds since midnight, with their fraction.
    double secondsOfDay() const;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Seconds from t0 to now, both seconds of the day; a now before t0 means midnight passed.
double elapsedSeconds(double t0, double now);

} // namespace sentrova
