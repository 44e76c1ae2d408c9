/*
 * SystemClock reads the wall clock; clockText writes a time in the locale's long time format with
 * the time-zone field removed.
 */
#include "programador/clock.h"

#include <QLocale>
#include <QRegularExpression>

namespace programador {

QTime SystemClock::currentTime() const { return QTime::currentTime(); }

QString clockText(const QTime& time) { return clockText(time, QLocale()); }

QString clockText(const QTime& time, const QLocale& locale)
{
    // Matches a run of t letters with the spaces before it and optional brackets, so "HH:mm:ss t"
    // becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?\\bt+\\b\\)?"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(zone);
    return locale.toString(time, format.trimmed());
}

} // namespace programador
