/*
 * Checks gradeStatistics against a table of cases. Each case gives a grading code and the rows
 * shown in the grid (the grade text, its points, and an optional coefficient), together with the
 * expected average, best and worst texts. The cases cover letter, mark and percentage codes,
 * weighting, absences, empty input, an unknown code, a huge coefficient, and coefficients that add
 * up to zero.
 */
#include "teachers/exams/grade_statistics.h"
#include "teachers/exams/tests/exams_fixture.h"

#include <gtest/gtest.h>

namespace teachers_test {
namespace {

using namespace teachers::exams;

// One row of the table: a name used in failure messages, the grading code, the input rows and the
// three expected texts.
struct Case {
    const char* name;
    const char* code;
    std::vector<ShownRow> rows;
    const char* average;
    const char* best;
    const char* worst;
};

TEST(GradeStatisticsTest, AveragesBestAndWorst)
{
    EnglishNumbers numbers;
    // Letters average their points: (4 + 4 + 3) / 3 = 3.666667, shown to seven significant digits.
    // A+ ranks above A even though both are worth 4 points. A weighted 85% and 70% gives (85 +
    // 210) / 4 = 73.75%. Coefficients that add up to zero give "Not available" and "none" instead
    // of dividing by zero.
    const Case cases[] = {
        {"letters", "US", {{"A+", "4"}, {"A", "4"}, {"B", "3"}}, "3.666667", "A+", "B"},
        {"A and A+ only", "US", {{"A", "4"}, {"A+", "4"}}, "4", "A+", "A"},
        {"A+ then A", "US", {{"A+", "4"}, {"A", "4"}}, "4", "A+", "A"},
        {"E counts", "US", {{"E", "0"}, {"Abs.", ""}}, "0", "E", "E"},
        {"out of 20 with an absence", "Num20", {{"15.5", ""}, {"Abs.", ""}, {"12", ""}}, "13.75", "15.5", "12"},
        {"seven digits", "Num20", {{"10", ""}, {"10", ""}, {"11", ""}}, "10.33333", "11", "10"},
        {"percentages", "%", {{"85%", ""}, {"70%", ""}}, "77.5%", "85%", "70%"},
        {"weighted marks", "Num20", {{"12", "", 1}, {"15", "", 2}}, "14", "15", "12"},
        {"weighted letters", "US", {{"A+", "4", 1}, {"B", "3", 1}}, "3.5", "A+", "B"},
        {"weighted percentages", "%", {{"85%", "", 1}, {"70%", "", 3}}, "73.75%", "85%", "70%"},
        {"an absence weighs nothing", "Num10", {{"8", "", 1}, {"NEW", "", 5}}, "8", "8", "8"},
        {"only absences", "Num20", {{"Abs.", ""}, {"NEW", ""}}, "Not available", "none", "none"},
        {"no rows", "Num20", {}, "Not available", "none", "none"},
        {"grades under no system", "Rien", {{"", ""}, {"", ""}}, "Not available", "none", "none"},
        {"a huge coefficient", "Num20", {{"12", "", 9e99}, {"15", "", 1}}, "12", "15", "12"},
        {"coefficients adding up to zero", "Num20", {{"12", "", 0}, {"14", "", 0}}, "Not available", "none", "none"},
    };
    // Each case goes through the same call, and its name is printed with any failed check.
    for (const Case& c : cases) {
        const GradeStatistics s = gradeStatistics(QString::fromLatin1(c.code), c.rows);
        EXPECT_EQ(s.average, QString::fromLatin1(c.average)) << c.name;
        EXPECT_EQ(s.best, QString::fromLatin1(c.best)) << c.name;
        EXPECT_EQ(s.worst, QString::fromLatin1(c.worst)) << c.name;
    }
}

} // namespace
} // namespace teachers_test
