/*
 * Tests how grade texts change between the form entered, the form stored and the form shown. It
 * also covers the points given to letters, which shown grades count toward an average, and grades
 * shown with a comma separator.
 */
#include "teachers/exams/grading.h"
#include "teachers/exams/tests/exams_fixture.h"

#include <gtest/gtest.h>

namespace teachers_test {
namespace {

using namespace teachers::exams;

// Marks are stored as tenths with no separator, so 15.5 becomes 155 and 0.5 becomes 5. Letters,
// percentages, "Abs." and "NEW" are stored unchanged.
TEST(GradingTest, StoredFormOfEnteredGrades)
{
    EnglishNumbers numbers;
    const struct {
        const char* entered;
        const char* stored;
    } cases[] = {{"15.5", "155"}, {"20", "200"},  {"0.5", "5"},     {"0", "0"},       {"7.5", "75"},
                 {"A-", "A-"},    {"85%", "85%"}, {"100%", "100%"}, {"Abs.", "Abs."}, {"NEW", "NEW"}};
    for (const auto& c : cases)
        EXPECT_EQ(storedForm(QString::fromLatin1(c.entered)), QString::fromLatin1(c.stored)) << c.entered;
}

// For Num20 and Num10, the shown form divides by ten: 155 shows as 15.5 and 150 as 15. For US,
// letters keep their text and get points (A- gives 3.8). The codes "Rien" and "" give no shown
// text.
TEST(GradingTest, ShownFormAndPointsByCode)
{
    EnglishNumbers numbers;
    const struct {
        const char* stored;
        const char* code;
        const char* shown; // nullptr: the cell keeps its text
        const char* points;
    } cases[] = {{"155", "Num20", "15.5", ""}, {"200", "Num20", "20", ""},   {"0", "Num20", "0", ""},
                 {"150", "Num20", "15", ""},   {"75", "Num10", "7.5", ""},   {"Abs.", "Num20", "Abs.", ""},
                 {"NEW", "Num10", "NEW", ""},  {"A+", "US", "A+", "4"},      {"A", "US", "A", "4"},
                 {"A-", "US", "A-", "3.8"},    {"E", "US", "E", "0"},        {"Abs.", "US", "Abs.", ""},
                 {"85%", "%", "85%", ""},      {"155", "Rien", nullptr, ""}, {"Abs.", "", nullptr, ""}};
    for (const auto& c : cases) {
        const ShownGrade g = shownForm(QString::fromLatin1(c.stored), QString::fromLatin1(c.code));
        if (c.shown)
            EXPECT_EQ(g.shown.value_or(QStringLiteral("<kept>")), QString::fromLatin1(c.shown)) << c.stored << c.code;
        else
            EXPECT_FALSE(g.shown.has_value()) << c.stored << c.code;
        EXPECT_EQ(g.points, QString::fromLatin1(c.points)) << c.stored << c.code;
    }
}

// Marks and percentages count as their number and letters as their points. "Abs.", "NEW" and
// anything under "Rien" give no value.
TEST(GradingTest, WhatCountsInAverages)
{
    EnglishNumbers numbers;
    const struct {
        const char* code;
        const char* shown;
        const char* points;
        std::optional<double> value;
    } cases[]
        = {{"Num20", "15.5", "", 15.5},        {"Num20", "0", "", 0.0},         {"Num10", "Abs.", "", std::nullopt},
           {"Num20", "NEW", "", std::nullopt}, {"US", "E", "0", 0.0},           {"US", "A-", "3.8", 3.8},
           {"US", "NEW", "", std::nullopt},    {"%", "100%", "", 100.0},        {"%", "0%", "", 0.0},
           {"%", "Abs.", "", std::nullopt},    {"Rien", "12", "", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(
            countedValue(QString::fromLatin1(c.code), QString::fromLatin1(c.shown), QString::fromLatin1(c.points)),
            c.value)
            << c.code << " " << c.shown;
}

// Shown texts follow the user's separator and go back to the same stored text.
TEST(GradingTest, CommaSeparatorRoundTrip)
{
    // With a Spanish default locale, marks show with a comma, and "15,5" is stored back as 155.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(shownForm(QStringLiteral("155"), QStringLiteral("Num20")).shown, QStringLiteral("15,5"));
    EXPECT_EQ(storedForm(QStringLiteral("15,5")), QStringLiteral("155"));
    EXPECT_EQ(shownForm(QStringLiteral("A-"), QStringLiteral("US")).points, QStringLiteral("3,8"));
    // The letter scale has eleven entries, from A+ at index 0 to E at index 10. Index 11 is past
    // the end and gives an empty string.
    EXPECT_EQ(letterAt(0), QStringLiteral("A+"));
    EXPECT_EQ(letterAt(10), QStringLiteral("E"));
    EXPECT_EQ(letterAt(11), QString());
}

} // namespace
} // namespace teachers_test
