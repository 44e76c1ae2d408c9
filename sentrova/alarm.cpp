#include "sentrova/alarm.h"

#include "sentrova/clock.h"
#include "sentrova/watch_state.h"

#include <QLoggingCategory>

namespace sentrova {

Q_LOGGING_CATEGORY(alarmLog, "sentrova.alarm")

void LoggedAlarm::TriggerAlarm(WatchState& state)
{
    const QDateTime now = clock_.now();
    if (state.LastAlarmTime.isValid() && state.LastAlarmTime.addSecs(qint64(minutes_()) * 60) > now)
        return;
    state.AlarmStep = 1;
    state.LastAlarmTime = now;
    ++raised_;
    qCInfo(alarmLog).noquote() << "Alarm at" << now.toString(Qt::ISODate) << "motion level" << state.MotionLevel;
}

} // namespace sentrova
