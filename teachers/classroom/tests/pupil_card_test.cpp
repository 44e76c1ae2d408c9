/*
 * Tests the pupil card's birth-date check and its rule for telling pupils apart. The date table
 * passes typed text (month, day, year with no dashes) to checkBirthDate and compares whether it is
 * accepted, the message title, and the selection that marks the offending characters. The
 * dash-adding and dash-removing conversions are checked once. The name table checks that pupils
 * count as the same when their names differ only in case, in surrounding blanks, or in where the
 * split between last and first name falls.
 */
#include "teachers/classroom/pupil_card.h"

#include <gtest/gtest.h>

using namespace teachers::classroom;

TEST(PupilCard, BirthDates)
{
    struct Case {
        const char* typed;
        const char* title; // empty: accepted
        int start, length;
    };
    const Case cases[] = {
        {"", "", 0, 0},
        {"12311999", "", 0, 0},
        {"13011999", "Unsuitable month value", 0, 2},
        {"00011999", "Unsuitable month value", 0, 2},
        {"12321999", "Unsuitable day value", 2, 2},
        {"12001999", "Unsuitable day value", 2, 2},
        {"12311a99", "Rename", 5, 1},
        {"1a311999", "Rename", 1, 1}, // "1a" reads as month 1
        {"1231199", "Incorrect birth date", 7, 0},
        {"123119999", "Incorrect birth date", 8, 1},
    };
    for (const Case& c : cases) {
        const BirthDateCheck check = checkBirthDate(QString::fromLatin1(c.typed));
        // A case must be accepted exactly when its expected title is empty, so the title's first
        // character being zero decides it.
        EXPECT_EQ(check.ok, *c.title == 0) << c.typed;
        EXPECT_EQ(check.title, QString::fromLatin1(c.title)) << c.typed;
        // The selection is compared only for rejected text, so accepted cases carry 0, 0 as
        // filler.
        if (!check.ok) {
            EXPECT_EQ(check.selectionStart, c.start) << c.typed;
            EXPECT_EQ(check.selectionLength, c.length) << c.typed;
        }
    }
    EXPECT_EQ(birthDateShown(QStringLiteral("12311999")), QStringLiteral("12-31-1999"));
    EXPECT_EQ(birthDateTyped(QStringLiteral("12-31-1999")), QStringLiteral("12311999"));
}

TEST(PupilCard, PupilsThatCannotBeToldApart)
{
    struct Case {
        const char *last1, *first1, *last2, *first2;
        bool same;
    };
    const Case cases[] = {
        {"Smith", "Ann", "smith ", " ANN", true},
        {"ab", "c", "a", "bc", true},
        {"Jo Ann", "Smith", "Jo", "Ann Smith", true}, // the same display name "Jo Ann Smith"
        {"Smith", "Ann", "Smith", "Anna", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(samePupil(c.last1, c.first1, c.last2, c.first2), c.same) << c.last1 << "/" << c.first1;
}
