#include "teachers/exams/grade_sheets.h"
#include "teachers/exams/tests/exams_fixture.h"

#include "platform/print/recording_surface.h"

#include <gtest/gtest.h>

namespace teachers_test {
namespace {

using namespace teachers::exams;

TEST(GradeSheetsTest, ExamSheetTexts)
{
    const SheetTexts s = examSheet("3B", "Quiz", "01-10-2000", "2", "Not available", {{"15.5", "Alba Ana"}, {"Abs.", "Bravo Bea"}});
    EXPECT_EQ(s.header, "\tClass:\t3B\r\tExam:\tQuiz\r\tDate:\t01-10-2000\r\tCoefficient:\t2\t\t\t\r"
                        "\tAverage grade:\tNot available\r\r\t           Grade    Pupil's name");
    EXPECT_EQ(s.body, "\t\t15.5\tAlba Ana\r\t\tAbs.\tBravo Bea\r");
    EXPECT_TRUE(sheetFooter().startsWith("  LUMENDO is a school utility downloadable on "));
    EXPECT_TRUE(sheetFooter().endsWith("\r"));
}

TEST(GradeSheetsTest, PupilSheetTexts)
{
    const SheetTexts s = pupilSheet("3B", "Alba Ana", "14", {{"01-10-2000 ", "1", "12", "Quiz"}});
    EXPECT_EQ(s.header, "\tClass:\t3B\r\tPupil's name:\tAlba Ana\r\tAverage grade:\t14\t\t\t\r\r\r"
                        "\tDate                Coeff.   Grade   Exam's name");
    EXPECT_EQ(s.body, "\t01-10-2000 \t1\t12\tQuiz\r");
}

// A long sheet runs over pages, each with the header, the rule, the footer and its number;
// a second print gives the same sheet.
TEST(GradeSheetsTest, PrintedOverSeveralPagesTheSameEachTime)
{
    std::vector<ExamSheetRow> rows;
    for (int i = 0; i < 70; ++i)
        rows.push_back({QString::number(i % 20), QStringLiteral("Pupil %1").arg(i, 2, 10, QLatin1Char('0'))});
    const SheetTexts sheet = examSheet("3B", "Quiz", "01-10-2000", "1", "9.5", rows);
    auto rec = std::make_shared<print::RecordingSurface>();
    printSheet(sheet, rec);
    printSheet(sheet, rec);

    const std::vector<print::RecordedDocument> docs = rec->recording().endedDocuments();
    ASSERT_EQ(docs.size(), 2u);
    const print::RecordedDocument& doc = docs[0];
    ASSERT_GE(doc.pages.size(), 2u);
    int pupils = 0;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const QStringList lines = doc.pages[p].textLines();
        EXPECT_EQ(lines.first(), "\tClass:\t3B") << p;
        EXPECT_EQ(doc.pages[p].texts.front().font.name, "Times New Roman");
        EXPECT_TRUE(doc.pages[p].texts.front().font.bold);
        EXPECT_EQ(doc.pages[p].texts.front().font.size, 16);
        EXPECT_EQ(lines.last(), QStringLiteral("Page %1").arg(p + 1));
        EXPECT_TRUE(lines.contains(sheetFooter().chopped(1))) << p;
        EXPECT_EQ(doc.pages[p].lines.size(), 2u) << "header and footer rules";
        pupils += int(lines.filter("Pupil ").size());
    }
    EXPECT_EQ(pupils, 70);
    EXPECT_EQ(docs[1].textLines(), doc.textLines());
}

} // namespace
} // namespace teachers_test
