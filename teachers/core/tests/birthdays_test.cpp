/*
 * Checks which pupils birthdaysToday lists for a schedule and a day, in what order and with which
 * age. Also checks how birth dates whose year cannot be read are reported instead of failing.
 */
#include "teachers/core/birthdays.h"
#include "teachers/core/tests/fixture.h"

using teachers_test::TeachersTest;
using namespace teachers;

TEST(BirthdayPattern, MonthThenDay)
{
    // Birth dates are kept as month-day-year text, so the pattern is month and day followed by *
    // for any year.
    EXPECT_EQ(birthdayPattern(QDate(2001, 5, 12)), QStringLiteral("05-12*"));
    EXPECT_EQ(birthdayPattern(QDate(2004, 2, 29)), QStringLiteral("02-29*"));
}

TEST_F(TeachersTest, BirthdaysOfTheScheduleListedByNameWithClassAndAge)
{
    // On the birthday itself the age is the year difference: 2001 - 1990 gives Ann 11, and 2001 -
    // 1991 gives Yann 10.
    const QDate today(2001, 5, 12);
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 other = addSchedule(QStringLiteral("Other"));
    const qint64 c3 = addClass(s, QStringLiteral("3B"));
    const qint64 c4 = addClass(s, QStringLiteral("4A"));
    const qint64 co = addClass(other, QStringLiteral("5C"));
    addPupil(s, c4, QStringLiteral("Young Yann"), QStringLiteral("05-12-1991"), QStringLiteral("y@school.org"));
    addPupil(s, c3, QStringLiteral("Adams Ann"), QStringLiteral("05-12-1990"));
    // Read month first this is 5 December, so it must not match 12 May.
    addPupil(s, c3, QStringLiteral("Baker Bob"), QStringLiteral("12-05-1990")); // 5 December
    addPupil(s, c3, QStringLiteral("Empty Eve"), QString());
    // Same day, but in another schedule, so this pupil stays out of the list.
    addPupil(other, co, QStringLiteral("Other Otto"), QStringLiteral("05-12-1989"));

    db::Database d = open();
    EXPECT_TRUE(hasBirthdayToday(d, s, today));
    EXPECT_FALSE(hasBirthdayToday(d, s, QDate(2001, 5, 13)));

    const BirthdayList list = birthdaysToday(d, s, today);
    // Yann was added first yet comes second, because the list is ordered by name.
    ASSERT_EQ(list.pupils.size(), 2u);
    EXPECT_EQ(list.pupils[0].name, QStringLiteral("Adams Ann"));
    EXPECT_EQ(list.pupils[0].className, QStringLiteral("3B"));
    EXPECT_EQ(list.pupils[0].age, QStringLiteral("11"));
    EXPECT_EQ(list.pupils[0].classId, c3);
    EXPECT_EQ(list.pupils[0].email, QString());
    EXPECT_EQ(list.pupils[1].name, QStringLiteral("Young Yann"));
    EXPECT_EQ(list.pupils[1].className, QStringLiteral("4A"));
    EXPECT_EQ(list.pupils[1].age, QStringLiteral("10"));
    EXPECT_EQ(list.pupils[1].email, QStringLiteral("y@school.org"));
    EXPECT_TRUE(list.unreadableDates.isEmpty());
}

TEST_F(TeachersTest, OnTwentyNinthFebruaryOnlyPupilsBornThatDayMatch)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    addPupil(s, c, QStringLiteral("Leap Lea"), QStringLiteral("02-29-1992"));
    addPupil(s, c, QStringLiteral("March Max"), QStringLiteral("03-01-1992"));
    addPupil(s, c, QStringLiteral("Feb Fay"), QStringLiteral("02-28-1992"));
    db::Database d = open();
    const BirthdayList leap = birthdaysToday(d, s, QDate(2004, 2, 29));
    ASSERT_EQ(leap.pupils.size(), 1u);
    EXPECT_EQ(leap.pupils[0].name, QStringLiteral("Leap Lea"));
    // 2004 - 1992 gives 12 on the leap day itself.
    EXPECT_EQ(leap.pupils[0].age, QStringLiteral("12"));
    EXPECT_FALSE(hasBirthdayToday(d, s, QDate(2004, 3, 2)));
    // 2003 has no 29 February, yet Lea is not moved to 1 March: only March Max matches.
    ASSERT_EQ(birthdaysToday(d, s, QDate(2003, 3, 1)).pupils.size(), 1u);
    EXPECT_EQ(birthdaysToday(d, s, QDate(2003, 3, 1)).pupils[0].name, QStringLiteral("March Max"));
}

TEST_F(TeachersTest, AMalformedBirthYearIsReportedNotFatal)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    // "19x0" is not a number and "05-12" has no year at all, yet both still match the month-day
    // pattern.
    addPupil(s, c, QStringLiteral("Odd Olga"), QStringLiteral("05-12-19x0"));
    addPupil(s, c, QStringLiteral("Short Sam"), QStringLiteral("05-12"));
    addPupil(s, c, QStringLiteral("Well Will"), QStringLiteral("05-12-1995"));
    db::Database d = open();
    const BirthdayList list = birthdaysToday(d, s, QDate(2001, 5, 12));
    ASSERT_EQ(list.pupils.size(), 3u);
    // In name order the pupils are Odd, Short and Well; the two without a readable year get an
    // empty age while the list is still built.
    EXPECT_EQ(list.pupils[0].age, QString());
    EXPECT_EQ(list.pupils[1].age, QString());
    EXPECT_EQ(list.pupils[2].age, QStringLiteral("6"));
    // Each unreadable date is reported as the pupil's name, a colon and the stored text.
    EXPECT_EQ(list.unreadableDates, (QStringList{"Odd Olga: 05-12-19x0", "Short Sam: 05-12"}));
}
