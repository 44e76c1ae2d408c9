#pragma once
#include <QTime>

class QLocale;

namespace programador {

// Where the scheduler reads the time of day; tests give it a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime currentTime() const = 0;
};

class SystemClock final : public Clock {
public:
    QTime currentTime() const override;
};

// The time as the user's regional settings write it, with seconds and without a time zone.
QString clockText(const QTime& time);
QString clockText(const QTime& time, const QLocale& locale);

} // namespace programador
