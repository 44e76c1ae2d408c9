/*
 * Checks the week geometry with worked numbers. Lessons are encoded into twips and decoded back,
 * and the grid boxes, labels and Sunday-based weekday numbers are checked. Work time captions, the
 * five-minute now-line and the 12-hour captions are checked too.
 */
#include "teachers/timetable/week_geometry.h"

#include <gtest/gtest.h>

using namespace teachers::week;

TEST(WeekGeometry, LessonsAreStoredInTwipsFromEightOClock)
{
    struct Case {
        int weekday;
        QTime start, end;
        int x, y, h;
    };
    // For Wednesday (4), 14:05 to 15:35: x = 1095 + 2 × 1405 = 3905, y = 480 + 8 × 365 = 3400 and
    // h = 90 × 8 = 720.
    const Case cases[] = {
        {2, QTime(8, 0), QTime(8, 50), 1095, 480, 400},
        {4, QTime(14, 5), QTime(15, 35), 3905, 3400, 720},
        {7, QTime(9, 0), QTime(9, 45), 8120, 960, 360},
        {3, QTime(18, 0), QTime(18, 55), 2500, 5280, 440},
    };
    for (const Case& c : cases) {
        const LessonBrick b = encodeLesson(c.weekday, c.start, c.end, QStringLiteral("3B"), QStringLiteral(" 8:00"));
        EXPECT_EQ(b.x, c.x) << c.weekday;
        EXPECT_EQ(b.y, c.y) << c.start.toString().toStdString();
        EXPECT_EQ(b.h, c.h) << c.start.toString().toStdString();
        EXPECT_EQ(weekdayOfX(b.x), c.weekday);
        EXPECT_EQ(startOfY(b.y), c.start);
        EXPECT_EQ(endOf(b.y, b.h), c.end);
    }
    // The tooltip is left at its default, and the caption passes through unchanged.
    EXPECT_EQ(encodeLesson(2, QTime(8, 0), QTime(8, 50), QStringLiteral("3B")).caption, QStringLiteral("3B"));
}

TEST(WeekGeometry, BoxesAndLabelsOfTheGrid)
{
    EXPECT_EQ(hourBoxTop(8), 495);
    EXPECT_EQ(hourBoxTop(10), 1455);
    EXPECT_EQ(hourBoxTop(18), 5295);
    EXPECT_EQ(dayBoxLeft(2), 1080);
    EXPECT_EQ(dayLabelLeft(2), 1095);
    EXPECT_EQ(dayLabelLeft(7), 8120);
    // A whole column before Monday or after Saturday maps to no weekday.
    EXPECT_EQ(weekdayOfX(1095 - 1405), std::nullopt);
    EXPECT_EQ(weekdayOfX(8120 + 1405), std::nullopt);
}

TEST(WeekGeometry, WeekdaysCountFromSunday)
{
    EXPECT_EQ(weekdayNumber(Qt::Sunday), 1);
    EXPECT_EQ(weekdayNumber(Qt::Monday), 2);
    EXPECT_EQ(weekdayNumber(Qt::Wednesday), 4);
    EXPECT_EQ(weekdayNumber(Qt::Saturday), 7);
}

TEST(WeekGeometry, WorkTimeReadsHoursAndTruncatedMinutes)
{
    EXPECT_EQ(workTimeCaption(0), QStringLiteral("0h00'"));
    EXPECT_EQ(workTimeCaption(360 + 400), QStringLiteral("1h35'"));
    // 479 × 5 / 40 = 59.875, which is truncated to 59, with 0 whole hours.
    EXPECT_EQ(workTimeCaption(479), QStringLiteral("0h59'"));
    // 10320 = 21 × 480 + 240, and 240 × 5 / 40 = 30.
    EXPECT_EQ(workTimeCaption(10320), QStringLiteral("21h30'"));
    // The total is a qint64, so hours above the int range of minutes still print.
    EXPECT_EQ(workTimeCaption(480LL * 100000), QStringLiteral("100000h00'"));
}

TEST(WeekGeometry, NowLineMovesInStepsOfFiveMinutes)
{
    // 1455 for the 10:00 box plus (7 / 5 = 1) × 40 = 1495. Seconds are ignored, as the next check
    // shows.
    EXPECT_EQ(nowLineY(QTime(10, 7)), 1495);
    EXPECT_EQ(nowLineY(QTime(10, 9, 59)), 1495);
    EXPECT_EQ(nowLineY(QTime(10, 10)), 1535);
    EXPECT_EQ(nowLineY(QTime(8, 0)), 495);
    // The last row still draws at 18:59: 11 whole five-minute steps below the 18:00 box.
    EXPECT_EQ(nowLineY(QTime(18, 59)), 5295 + 11 * 40);
    EXPECT_EQ(nowLineY(QTime(7, 59)), std::nullopt);
    EXPECT_EQ(nowLineY(QTime(19, 30)), std::nullopt);
}

TEST(WeekGeometry, HourCaptionsUseTwelveHourPrefixes)
{
    const QTime now(10, 7);
    EXPECT_EQ(hourCaption(10, now), QStringLiteral("10:07"));
    EXPECT_EQ(hourCaption(8, now), QStringLiteral("8:00"));
    EXPECT_EQ(hourCaption(12, now), QStringLiteral("12:00"));
    // Hours after noon drop 12, while 12 itself stays 12.
    EXPECT_EQ(hourCaption(13, now), QStringLiteral("1:00"));
    EXPECT_EQ(hourCaption(18, now), QStringLiteral("6:00"));
    EXPECT_EQ(hourCaption(15, QTime(15, 4)), QStringLiteral("3:04"));
}
