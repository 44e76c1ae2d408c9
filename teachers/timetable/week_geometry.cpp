/*
 * Converts weekdays and times to and from the twip coordinates of the week panel, and builds its
 * work time and hour captions.
 */
#include "teachers/timetable/week_geometry.h"

namespace teachers::week {

// ISO Monday 1 becomes 2, and Sunday 7 becomes 7 % 7 + 1 = 1.
int weekdayNumber(int isoDayOfWeek) { return isoDayOfWeek % 7 + 1; }

int lessonX(int weekday) { return dayLabelLeft(weekday); }

int lessonY(QTime start)
{
    // Whole minutes since 8:00, with seconds dropped. A time before 8:00 gives a negative count.
    const int minutes = QTime(kFirstHour, 0).secsTo(start) / 60;
    return kLessonOrigin + kMinuteTwips * minutes;
}

int lessonHeight(QTime start, QTime end) { return kMinuteTwips * (start.secsTo(end) / 60); }

LessonBrick encodeLesson(int weekday, QTime start, QTime end, const QString& caption, const QString& tooltip)
{
    return {caption, lessonX(weekday), lessonY(start), lessonHeight(start, end), tooltip};
}

std::optional<int> weekdayOfX(int x)
{
    const int offset = x - dayLabelLeft(kMonday);
    // The nearest column, so that a brick a few twips off its label still counts.
    const int column = (offset + (offset >= 0 ? kDayTwips / 2 : -kDayTwips / 2)) / kDayTwips;
    const int weekday = kMonday + column;
    if (weekday < kMonday || weekday > kSaturday)
        return std::nullopt;
    return weekday;
}

QTime startOfY(int y) { return QTime(kFirstHour, 0).addSecs(60 * ((y - kLessonOrigin) / kMinuteTwips)); }

QTime endOf(int y, int h) { return startOfY(y).addSecs(60 * (h / kMinuteTwips)); }

QString workTimeCaption(qint64 totalTwips)
{
    const qint64 hours = totalTwips / kHourTwips;
    // 8 twips a minute, so × 5 / 40 is the same as / 8, truncated.
    const qint64 minutes = (totalTwips % kHourTwips) * 5 / kFiveMinutesTwips;
    return QString::number(hours) + QLatin1Char('h') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))
        + QLatin1Char('\'');
}

std::optional<int> nowLineY(QTime now)
{
    if (!now.isValid() || now.hour() < kFirstHour || now.hour() > kLastHour)
        return std::nullopt;
    // Minutes are floored to five-minute steps, so 10:09 draws like 10:05.
    return hourBoxTop(now.hour()) + (now.minute() / 5) * kFiveMinutesTwips;
}

QString hourPrefix(int hour)
{
    // 12 stays 12, and 13 to 18 become 1 to 6.
    const int shown = hour > 12 ? hour - 12 : hour;
    return QString::number(shown) + QLatin1Char(':');
}

QString hourCaption(int hour, QTime now)
{
    if (now.isValid() && now.hour() == hour)
        return hourPrefix(hour) + QStringLiteral("%1").arg(now.minute(), 2, 10, QLatin1Char('0'));
    return hourPrefix(hour) + QStringLiteral("00");
}

} // namespace teachers::week
