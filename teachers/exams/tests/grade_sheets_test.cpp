#include "teachers/exams/grade_sheets.h"
#include "teachers/exams/sheet_columns.h"
#include "teachers/exams/tests/exams_fixture.h"

#include "platform/forms/messages.h"
#include "platform/print/recording_surface.h"
#include "printora/frm_status.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace teachers_test {
namespace {

using namespace teachers::exams;

TEST(GradeSheetsTest, ExamSheetTexts)
{
    const SheetTexts s
        = examSheet("3B", "Quiz", "01-10-2000", "2", "Not available", {{"15.5", "Alba Ana"}, {"Abs.", "Bravo Bea"}});
    EXPECT_EQ(s.header,
              "\tClass:\t3B\r\tExam:\tQuiz\r\tDate:\t01-10-2000\r\tCoefficient:\t2\t\t\t\r"
              "\tAverage grade:\tNot available\r\r\t           Grade    Pupil's name");
    EXPECT_EQ(s.body, "\t\t15.5\tAlba Ana\r\t\tAbs.\tBravo Bea\r");
    EXPECT_TRUE(sheetFooter().startsWith("  LUMENDO is a school utility downloadable on "));
    EXPECT_TRUE(sheetFooter().endsWith("\r"));
}

TEST(GradeSheetsTest, PupilSheetTexts)
{
    const SheetTexts s = pupilSheet("3B", "Alba Ana", "14", {{"01-10-2000 ", "1", "12", "Quiz"}});
    EXPECT_EQ(s.header,
              "\tClass:\t3B\r\tPupil's name:\tAlba Ana\r\tAverage grade:\t14\t\t\t\r\r\r"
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

// Where each column title of the printed title line starts.
std::vector<double> titleStarts(const print::RecordedText& line, const QStringList& titles)
{
    print::RecordingSurface m;
    m.setFont(line.font);
    EXPECT_EQ(line.segments.size(), 1u);
    const print::TextLine::Segment& seg = line.segments.at(0);
    std::vector<double> starts;
    for (const QString& title : titles)
        starts.push_back(seg.x + m.textWidth(seg.text.left(seg.text.indexOf(title))));
    return starts;
}

// The sheet as printed on one page: the header's label lines, the column title line, and
// the body's lines.
struct PrintedSheet {
    std::vector<print::RecordedText> labelLines;
    print::RecordedText titleLine;
    std::vector<print::RecordedText> bodyLines;
};

PrintedSheet printedSheet(const print::RecordedPage& page, const QString& firstTitle)
{
    PrintedSheet out;
    bool body = false;
    for (const print::RecordedText& t : page.texts) {
        if (t.text.contains(firstTitle) && t.font.bold) {
            out.titleLine = t;
            body = true;
        } else if (!body && !t.segments.empty()) {
            out.labelLines.push_back(t);
        } else if (body && !t.font.bold && !t.segments.empty()) {
            out.bodyLines.push_back(t);
        }
    }
    return out;
}

// Every value starts under its column's title on both sheets, and a value too long for the
// page goes on under the same title, cut at blanks: a long pupil name on the exam sheet, a
// long exam name on the pupil sheet. The header's values line up after the widest label.
TEST(GradeSheetsTest, ValuesStandUnderTheirTitlesAndLongOnesWrapInTheirColumn)
{
    const QString longPupil = QStringLiteral("Fernandez de la Torre Santamaria Maria de los Angeles Inmaculada");
    const QString longExam = QStringLiteral("Written Control of Mathematics Geometry and Algebra Module 1");
    struct Case {
        SheetTexts sheet;
        QStringList titles;
        QString longValue;
    };
    const Case cases[] = {
        {examSheet("3B", "Quiz", "01-10-2000", "2", "12.5",
                   {{"15.5", "Alba Ana"}, {"Abs.", longPupil}, {"100%", "Bravo Bea"}}),
         {"Grade", "Pupil's name"},
         longPupil},
        {pupilSheet("3B", "Alba Ana", "14",
                    {{"01-10-2000 ", "1", "12", "Quiz"},
                     {"02-11-2000 ", "2.5", "Abs.", longExam},
                     {"03-12-2000 ", "10", "A+", "Oral"}}),
         {"Date", "Coeff.", "Grade", "Exam's name"},
         longExam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.join(' ').toStdString());
        auto rec = std::make_shared<print::RecordingSurface>();
        printSheet(c.sheet, rec);
        const auto docs = rec->recording().endedDocuments();
        ASSERT_EQ(docs.size(), 1u);
        const PrintedSheet sheet = printedSheet(docs[0].pages.at(0), c.titles.first());
        const std::vector<double> columns = titleStarts(sheet.titleLine, c.titles);
        const double rightEdge = rec->scaleWidth() - 567;
        print::RecordingSurface body;
        body.setFont(sheet.bodyLines.at(0).font);

        // Labels at one place, values at another, past the widest label.
        ASSERT_EQ(sheet.labelLines.size(), std::size_t(c.sheet.labels.size()));
        const auto& firstLabel = sheet.labelLines.front().segments;
        print::RecordingSurface header;
        header.setFont(sheet.labelLines.front().font);
        for (const print::RecordedText& t : sheet.labelLines) {
            ASSERT_GE(t.segments.size(), 2u) << t.text.toStdString();
            EXPECT_DOUBLE_EQ(t.segments[0].x, firstLabel[0].x);
            EXPECT_DOUBLE_EQ(t.segments[1].x, firstLabel[1].x);
            EXPECT_LT(t.segments[0].x + header.textWidth(t.segments[0].text), t.segments[1].x);
        }

        // Rows of values: each value under its title, ending before the next one.
        QStringList pieces;
        bool inLongValue = false;
        for (const print::RecordedText& line : sheet.bodyLines) {
            const bool fullRow = line.segments.size() == columns.size();
            for (std::size_t i = 0; i < line.segments.size(); ++i) {
                const auto& seg = line.segments[i];
                const std::size_t col = fullRow ? i : columns.size() - 1;
                EXPECT_NEAR(seg.x, columns[col], 1.0) << seg.text.toStdString();
                const double end = col + 1 < columns.size() ? columns[col + 1] : rightEdge;
                EXPECT_LT(seg.x + body.textWidth(seg.text), end) << seg.text.toStdString();
            }
            const QString last = line.segments.back().text;
            if (fullRow)
                inLongValue = c.longValue.startsWith(last);
            if (inLongValue)
                pieces << last;
        }
        // The long value went on under its title over more lines, cut between words.
        EXPECT_GE(pieces.size(), 2);
        EXPECT_EQ(pieces.join(' ').toStdString(), c.longValue.toStdString());
        EXPECT_EQ(sheet.bodyLines.size(), 3u + pieces.size() - 1);
    }
}

// A row whose exam name wraps is kept whole on one page: a page opens with a row's date,
// never with the end of a name whose date is on the page before.
TEST(GradeSheetsTest, ARowThatWrapsStaysOnOnePage)
{
    // names over two lines, every fourth over three, so that a page's last lines are a row's first
    std::vector<PupilSheetRow> rows;
    for (int i = 1; i <= 35; ++i)
        rows.push_back({QStringLiteral("02-%1-2001 ").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("1"),
                        QStringLiteral("12"),
                        QStringLiteral("Controle de mathematiques numero %1 sur les fractions").arg(i)
                            + (i % 4 ? QString() : QStringLiteral(" et les nombres decimaux relatifs"))});
    auto rec = std::make_shared<print::RecordingSurface>();
    printSheet(pupilSheet("3B", "Alba Ana", "12", rows), rec);
    const auto docs = rec->recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_GE(docs[0].pages.size(), 2u);

    int rowsSeen = 0;
    int lines = 0;
    for (std::size_t p = 0; p < docs[0].pages.size(); ++p) {
        const PrintedSheet sheet = printedSheet(docs[0].pages[p], QStringLiteral("Date"));
        ASSERT_FALSE(sheet.bodyLines.empty()) << p;
        EXPECT_EQ(sheet.bodyLines.front().segments.size(), 4u)
            << "page " << p + 1 << " opens with " << sheet.bodyLines.front().text.toStdString();
        for (const print::RecordedText& line : sheet.bodyLines) {
            rowsSeen += line.segments.size() == 4u ? 1 : 0;
            ++lines;
        }
    }
    EXPECT_EQ(rowsSeen, 35);
    EXPECT_GE(lines, 70) << "every name wraps";
}

// A word wider than its column is cut where it reaches the width; blanks at a cut go.
TEST(GradeSheetsTest, WrapToWidthCutsAtBlanksElseWithinAWord)
{
    const auto measure = [](const QString& text) { return double(text.size()); }; // one a character
    struct Case {
        QString text;
        double width;
        QStringList pieces;
    };
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"", 10, {""}},
        {"one two three", 8, {"one two", "three"}},
        {"one  two", 5, {"one", "two"}},
        {"abcdefghij", 4, {"abc", "def", "ghi", "j"}},
        {"ab abcdefgh", 5, {"ab", "abcd", "efgh"}},
        {"wide", 0, {"w", "i", "d", "e"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapToWidth(c.text, c.width, measure), c.pieces) << c.text.toStdString();
}

// A recorder that fails, or has Cancel pressed, when it is to print a line with `at`.
class TroubledPrinter : public print::RecordingSurface {
public:
    TroubledPrinter(QString at, std::function<void()> trouble) : at_(std::move(at)), trouble_(std::move(trouble)) {}

protected:
    void drawText(const print::TextLine& line) override
    {
        if (line.text.contains(at_))
            trouble_();
        RecordingSurface::drawText(line);
    }

private:
    QString at_;
    std::function<void()> trouble_;
};

// A print that fails while the pages are laid out tells the user why the sheet is missing;
// one cancelled in the progress window ends without a word.
TEST(GradeSheetsTest, AFailedPrintSaysWhyACancelledOneNothing)
{
    const SheetTexts sheet
        = examSheet("3B", "Quiz", "01-10-2000", "1", "15.5", {{"15.5", "Alba Ana"}, {"12", "Bravo Bea"}});
    struct Case {
        const char* name;
        std::function<void()> trouble;
        QStringList prompts;
    };
    const Case cases[] = {
        {"failure",
         [] { throw std::runtime_error("The paper ran out."); },
         {"The grade sheet was not printed.\nThe paper ran out."}},
        {"cancel", [] { printora::frmStatus::loaded()->cmdButton(0)->click(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::MessageScript messages;
        auto printer = std::make_shared<TroubledPrinter>(QStringLiteral("Bravo"), c.trouble);
        printSheet(sheet, printer);
        EXPECT_EQ(messages.prompts().join(u'|').toStdString(), c.prompts.join(u'|').toStdString());
        ASSERT_EQ(printer->recording().documents().size(), 1u);
        EXPECT_TRUE(printer->recording().documents()[0].killed);
        EXPECT_FALSE(printora::frmStatus::loaded());
    }
}

} // namespace
} // namespace teachers_test
