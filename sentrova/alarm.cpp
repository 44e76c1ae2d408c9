/*
 * Writes each alarm as one info line under the sentrova.alarm logging category, with the time in
 * ISO form, the picture name unquoted and the motion level.
 */
#include "sentrova/alarm.h"

#include <QLoggingCategory>

namespace sentrova {

Q_LOGGING_CATEGORY(alarmLog, "sentrova.alarm")

void MessageAlarmLog::write(const QDateTime& when, const QString& picture, int motionLevel)
{
    qCInfo(alarmLog).noquote() << "Alarm at" << when.toString(Qt::ISODate) << "picture" << picture << "motion level"
                               << motionLevel;
}

} // namespace sentrova
