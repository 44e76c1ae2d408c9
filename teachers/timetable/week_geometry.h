#pragma once
#include <QString>
#include <QTime>
#include <optional>

// The week as the timetable panel draws it, in twips: one row per hour from 8:00 to 18:59,
// one column per weekday from Monday (2) to Saturday (7), counted from Sunday = 1.
namespace teachers::week {

inline constexpr int kFirstHour = 8;
inline constexpr int kLastHour = 18;
inline constexpr int kMonday = 2;
inline constexpr int kSaturday = 7;

inline constexpr int kHourTwips = 480;
inline constexpr int kMinuteTwips = 8;
inline constexpr int kFiveMinutesTwips = 40;
inline constexpr int kDayTwips = 1405;

inline constexpr int kBrickWidth = 1215;     // a lesson brick and a day label
inline constexpr int kHighlightWidth = 1210; // a class highlight, fully grown
inline constexpr int kHourBoxHeight = 420;
inline constexpr int kDayBoxWidth = 1275;
inline constexpr int kLessonOrigin = 480; // Y of a lesson that starts at 8:00

// Top of the hour box of row h in the main window.
constexpr int hourBoxTop(int hour) { return 495 + kHourTwips * (hour - kFirstHour); }
// Left of the day box and of the day label of weekday d.
constexpr int dayBoxLeft(int weekday) { return 1080 + kDayTwips * (weekday - kMonday); }
constexpr int dayLabelLeft(int weekday) { return 1095 + kDayTwips * (weekday - kMonday); }

// Weekday number of a date as the timetable counts it: Sunday 1, Monday 2 ... Saturday 7.
int weekdayNumber(int isoDayOfWeek);

// A lesson as one row of Lessons stores it (X, Y, H in twips).
struct LessonBrick {
    QString caption; // the class taught
    int x = 0;       // the day column: the Left of the day's label
    int y = 0;       // the start: 480 + 8 twips per minute from 8:00
    int h = 0;       // the length: 8 twips per minute
    QString tooltip; // the lesson's times as the schedule editor writes them
};

// The brick of a lesson on weekday d (2..7) from start to end.
LessonBrick encodeLesson(int weekday, QTime start, QTime end, const QString& caption = {}, const QString& tooltip = {});
int lessonX(int weekday);
int lessonY(QTime start);
int lessonHeight(QTime start, QTime end);

// Back from a brick: the weekday of a column, the start and the end of a lesson.
std::optional<int> weekdayOfX(int x);
QTime startOfY(int y);
QTime endOf(int y, int h);

// The week's teaching time from the sum of the bricks' heights: hours, "h", minutes in two
// digits, "'" (1h35'). Minutes are truncated: 479 twips read 0h59'.
QString workTimeCaption(qint64 totalTwips);

// Where the now-line stands at a time: the top of the current hour's box plus 40 twips for
// every whole five minutes. No line before 8:00 or after 18:59.
std::optional<int> nowLineY(QTime now);

// The caption of hour row h at a time: its 12-hour prefix ("8:" ... "12:", "1:" ... "6:")
// and the current minute in two digits on the current hour's row, "00" on the others.
QString hourPrefix(int hour);
QString hourCaption(int hour, QTime now);

} // namespace teachers::week
