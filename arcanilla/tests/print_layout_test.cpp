/*
 * Tests the print plan and the printer adapter. planPrint turns a choice of text, pictures or
 * both, a spread and the reading's lines into pages of typed lines, with placed card pictures on
 * the first page. picturePlacement gives each spread's layout in twips. printPlan then plays a
 * plan onto a RecordingSurface. The record is checked against the plan for text order, picture
 * rectangles and fonts, for the text starting below the pictures, and for what is left when the
 * printer fails at the start, on a later page or at the end.
 */
#include "arcanilla/print_layout.h"
#include "arcanilla/printer_adapter.h"

#include "platform/print/font_fallback.h"
#include "platform/print/recording_surface.h"

#include <QFontDatabase>
#include <algorithm>
#include <gtest/gtest.h>

using namespace arcanilla;
using Kind = PrintLine::Kind;

namespace {

// Gives "línea 1" to "línea count", so a line's text tells which input line landed where; count 0
// gives an empty list.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("línea %1").arg(i);
    return lines;
}

BoxSizes cardSizes()
{
    BoxSizes sizes;
    // Every box gets 1215 by 2295 twips, the size the placement tests expect back for an unchanged
    // box.
    sizes.fill(QSize(1215, 2295));
    return sizes;
}

// Reading lines per page, in page order, which is the shape most layout tests compare against.
std::vector<int> readingLinesPerPage(const PrintPlan& plan)
{
    std::vector<int> counts;
    for (const PrintPage& page : plan.pages)
        counts.push_back(page.readingLines());
    return counts;
}

// Counts the lines of one kind on a page; used to count the printer-font blanks ahead of the text.
int count(const PrintPage& page, Kind kind)
{
    return static_cast<int>(
        std::count_if(page.lines.begin(), page.lines.end(), [&](const PrintLine& l) { return l.kind == kind; }));
}

} // namespace

// The first page holds 22 reading lines after its header and later pages hold 23, so 50 lines
// split 22, 23 and the remaining 5.
TEST(PrintLayout, TextOnlyFiftyLinesGoTwentyTwoTwentyThreeFive)
{
    const PrintPlan plan = planPrint(PrintChoice::SoloTexto, Spread::Herradura, numberedLines(50), cardSizes());
    EXPECT_EQ(readingLinesPerPage(plan), (std::vector<int>{22, 23, 5}));

    const PrintPage& first = plan.pages[0];
    EXPECT_TRUE(first.pictures.empty());
    // Three empty lines in the printer's font, the double advance in the reading font, then the text.
    ASSERT_GE(first.lines.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(first.lines[static_cast<std::size_t>(i)].kind, Kind::Blank);
    EXPECT_EQ(first.lines[3].kind, Kind::ReadingBlank);
    EXPECT_EQ(first.lines[4].kind, Kind::ReadingBlank);
    // Reading text is indented by eight spaces, the prefix isReadingText relies on.
    EXPECT_EQ(first.lines[5], (PrintLine{Kind::Reading, QStringLiteral("        línea 1")}));
    // Each further page opens with three empty lines, then picks up where the last one ended.
    for (std::size_t p = 1; p < plan.pages.size(); ++p) {
        const auto& lines = plan.pages[p].lines;
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0].kind, Kind::ReadingBlank);
        EXPECT_EQ(lines[2].kind, Kind::ReadingBlank);
        EXPECT_EQ(lines[3].kind, Kind::Reading);
    }
    EXPECT_EQ(plan.pages[1].lines[3].text, QStringLiteral("        línea 23"));
    // 22 + 23 + 5 = 50, so the last page ends on the last input line.
    EXPECT_EQ(plan.pages[2].lines.back().text, QStringLiteral("        línea 50"));
}

TEST(PrintLayout, PageBreaksByChoiceAndSpread)
{
    struct Case {
        PrintChoice choice;
        Spread spread;
        int lines;
        std::vector<int> perPage;
        int blanksBeforeText; // in the printer's own font, on the first page
    };
    // With pictures, the first page gives up room to the blanks that clear them. Cruz needs 32
    // blanks and keeps 8 reading lines, Herradura 23 and 14, Deseo 14 and 18. Later pages still
    // take 23, so Cruz's 50 lines go 8, 23, 19. Pictures only adds 3 blanks to those counts and
    // prints no reading lines. Text only with no lines still yields one page.
    const Case cases[] = {
        {PrintChoice::SoloTexto, Spread::Cruz, 22, {22}, 3},
        {PrintChoice::SoloTexto, Spread::Deseo, 23, {22, 1}, 3},
        {PrintChoice::SoloTexto, Spread::Herradura, 0, {0}, 3},
        {PrintChoice::TextoYGraficos, Spread::Herradura, 50, {14, 23, 13}, 23},
        {PrintChoice::TextoYGraficos, Spread::Cruz, 50, {8, 23, 19}, 32},
        {PrintChoice::TextoYGraficos, Spread::Deseo, 50, {18, 23, 9}, 14},
        {PrintChoice::TextoYGraficos, Spread::Cruz, 8, {8}, 32},
        {PrintChoice::TextoYGraficos, Spread::Cruz, 9, {8, 1}, 32},
        {PrintChoice::SoloGraficos, Spread::Herradura, 50, {0}, 23 + 3},
        {PrintChoice::SoloGraficos, Spread::Cruz, 50, {0}, 32 + 3},
        {PrintChoice::SoloGraficos, Spread::Deseo, 50, {0}, 14 + 3},
    };
    for (const Case& c : cases) {
        // The trace names the case, so a failing expectation shows which row of the table broke.
        SCOPED_TRACE(testing::Message() << "choice " << static_cast<int>(c.choice) << " spread "
                                        << static_cast<int>(c.spread) << " lines " << c.lines);
        const PrintPlan plan = planPrint(c.choice, c.spread, numberedLines(c.lines), cardSizes());
        EXPECT_EQ(readingLinesPerPage(plan), c.perPage);
        // Only printer-font blanks are counted here; the reading font's empty lines are a separate
        // kind.
        EXPECT_EQ(count(plan.pages[0], Kind::Blank), c.blanksBeforeText);
        const bool pictures = c.choice != PrintChoice::SoloTexto;
        // Only the first page carries pictures, one for each card of the spread whenever pictures
        // are chosen.
        EXPECT_EQ(plan.pages[0].pictures.size(), pictures ? static_cast<std::size_t>(cardCount(c.spread)) : 0u);
        for (std::size_t p = 1; p < plan.pages.size(); ++p)
            EXPECT_TRUE(plan.pages[p].pictures.empty());
    }
}

TEST(PrintLayout, PicturesTakeTheShapeOfTheSpread)
{
    BoxSizes sizes = cardSizes();
    // Box 10 is the bottom of the Cruz cross.
    sizes[10] = QSize(900, 1500); // a box showing a smaller picture keeps its own size
    // Cruz uses boxes 7 to 11 in a cross. Columns sit 1250 twips apart from the margin at 760, and
    // rows sit 2500 apart from the top at 1300.
    const auto cruz = picturePlacement(Spread::Cruz, sizes);
    ASSERT_EQ(cruz.size(), 5u);
    // Top, left, centre, right, bottom.
    EXPECT_EQ(cruz[0], (PlacedPicture{9, QRect(760 + 3750, 1300, 1215, 2295)}));
    EXPECT_EQ(cruz[1], (PlacedPicture{7, QRect(760 + 2500, 1300 + 2500, 1215, 2295)}));
    EXPECT_EQ(cruz[2], (PlacedPicture{11, QRect(760 + 3750, 1300 + 2500, 1215, 2295)}));
    EXPECT_EQ(cruz[3], (PlacedPicture{8, QRect(760 + 5000, 1300 + 2500, 1215, 2295)}));
    // Box 10's rectangle takes its own 900 by 1500 size, while its position stays on the grid.
    EXPECT_EQ(cruz[4], (PlacedPicture{10, QRect(760 + 3750, 1300 + 5000, 900, 1500)}));

    const auto herradura = picturePlacement(Spread::Herradura, sizes);
    ASSERT_EQ(herradura.size(), 7u);
    // Herradura lays boxes 0 to 6 in a row 1250 twips apart. Each box drops 625 more towards the
    // middle one, which sits 1875 lower, and the row then rises again.
    const int dy[] = {0, 625, 1250, 1875, 1250, 625, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(herradura[static_cast<std::size_t>(i)].box, i);
        // Only the top-left corners are compared, since every box here keeps the common size.
        EXPECT_EQ(herradura[static_cast<std::size_t>(i)].twips.topLeft(), QPoint(760 + 1250 * i, 1300 + dy[i]));
    }
    const auto deseo = picturePlacement(Spread::Deseo, sizes);
    ASSERT_EQ(deseo.size(), 4u);
    // Deseo's boxes 12 to 15 sit in one row that starts two columns (2500 twips) in.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(deseo[static_cast<std::size_t>(i)].box, 12 + i);
        EXPECT_EQ(deseo[static_cast<std::size_t>(i)].twips.topLeft(), QPoint(760 + 2500 + 1250 * i, 1300));
    }
    // A box with no picture is left out.
    sizes[3] = QSize();
    // Seven Herradura boxes minus the emptied box 3 leave 6 placements.
    EXPECT_EQ(picturePlacement(Spread::Herradura, sizes).size(), 6u);
}

TEST(PrintLayout, PicturesOnlyPrintsNoText)
{
    // Thirty lines of reading input, none of which may reach the page.
    const PrintPlan plan = planPrint(PrintChoice::SoloGraficos, Spread::Cruz, numberedLines(30), cardSizes());
    ASSERT_EQ(plan.pages.size(), 1u);
    for (const PrintLine& line : plan.pages[0].lines)
        EXPECT_EQ(line.kind, Kind::Blank);
}

namespace {

// Each box gets an 81 by 153 picture filled with its own hue, 20 degrees apart, so a printed image
// can be matched to its box.
BoxPictures solidPictures()
{
    BoxPictures pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = QImage(81, 153, QImage::Format_RGB32);
        pictures[i].fill(QColor::fromHsv(static_cast<int>(i) * 20, 200, 200));
    }
    return pictures;
}

// A script family by its name, one whose faces slant (as the URW chancery does), or a
// face drawn italic in place of a script one.
bool looksHandwritten(const print::FontChoice& choice)
{
    if (print::kindOfFontName(choice.family) == print::FontKind::Script || choice.italic)
        return true;
    // A family with no styles counts as not handwritten; the isEmpty check keeps all_of from
    // returning true on an empty list.
    const QStringList styles = QFontDatabase::styles(choice.family);
    return !styles.isEmpty() && std::all_of(styles.begin(), styles.end(), [&](const QString& s) {
        return QFontDatabase::italic(choice.family, s);
    });
}

// Planned reading lines start with eight spaces; blank lines are empty.
bool isReadingText(const print::RecordedText& text) { return text.text.startsWith(QStringLiteral("        ")); }

// A recorder whose printer gives up at one point of the job.
class FailingRecorder : public print::RecordingSurface {
public:
    enum class At { Start, SecondPage, End };
    explicit FailingRecorder(At at) : at_(at) {}

protected:
    // Only At::Start refuses the document: it records the error and returns false without calling
    // the base, so no document is opened.
    bool startDocument(print::Orientation orientation) override
    {
        if (at_ != At::Start)
            return RecordingSurface::startDocument(orientation);
        setError(QStringLiteral("La impresora no acepta el trabajo."));
        return false;
    }
    void startPage(print::Orientation orientation) override
    {
        // The base records the page before the error is set, so the page that fails is still in
        // the recording.
        RecordingSurface::startPage(orientation);
        if (at_ == At::SecondPage)
            setError(QStringLiteral("Atasco de papel."));
    }
    // At::End lets every page through and fails only the closing call, again without calling the
    // base.
    bool finishDocument() override
    {
        if (at_ != At::End)
            return RecordingSurface::finishDocument();
        setError(QStringLiteral("La impresora se ha desconectado."));
        return false;
    }

private:
    At at_;
};

} // namespace

TEST(PrinterAdapter, PrintsThePlannedPagesOnTheRecorder)
{
    // Cruz with text and pictures over 40 lines spreads over more than one page, with pictures on
    // the first.
    const PrintPlan plan = planPrint(PrintChoice::TextoYGraficos, Spread::Cruz, numberedLines(40), cardSizes());
    const BoxPictures pictures = solidPictures();
    print::RecordingSurface recorder;
    ASSERT_EQ(printPlan(plan, pictures, recorder), PrintOutcome::Printed);

    ASSERT_EQ(recorder.recording().documents().size(), 1u);
    const print::RecordedDocument& doc = recorder.recording().documents()[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(doc.killed);
    // One recorded page for each planned page.
    ASSERT_EQ(doc.pages.size(), plan.pages.size());
    for (std::size_t p = 0; p < plan.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const auto& planned = plan.pages[p];
        const auto& printed = doc.pages[p];
        // One text a line, as planned, from the top of the page down.
        ASSERT_EQ(printed.texts.size(), planned.lines.size());
        for (std::size_t l = 0; l < planned.lines.size(); ++l) {
            EXPECT_EQ(printed.texts[l].text, planned.lines[l].text);
            if (l > 0) {
                EXPECT_GT(printed.texts[l].y, printed.texts[l - 1].y);
            }
        }
        // The first line is drawn at the top of the page, at y 0.
        EXPECT_DOUBLE_EQ(printed.texts.front().y, 0);
        // The pictures where the plan puts them, each the picture of its box.
        ASSERT_EQ(printed.pictures.size(), planned.pictures.size());
        for (std::size_t i = 0; i < planned.pictures.size(); ++i) {
            const QRect& at = planned.pictures[i].twips;
            // Compared as QRectF because the recorder keeps picture geometry as doubles; it must
            // equal the planned twips exactly.
            EXPECT_EQ(QRectF(printed.pictures[i].x, printed.pictures[i].y, printed.pictures[i].width,
                             printed.pictures[i].height),
                      QRectF(at));
            // The separate hue of each box is what lets this comparison tell boxes apart.
            EXPECT_EQ(printed.pictures[i].image, pictures[static_cast<std::size_t>(planned.pictures[i].box)]);
        }
    }

    // The empty lines after the pictures in the printer's plain font, the reading in the
    // "Mistral" stand-in: a script face, or an italic one where none is installed.
    const print::FontChoice script = print::chooseFont(QStringLiteral("Mistral"));
    EXPECT_TRUE(looksHandwritten(script)) << script.family.toStdString();
    for (const print::RecordedPage& page : doc.pages) {
        for (const print::RecordedText& text : page.texts) {
            // Lines are told apart by the requested font name. Reading text asks for "Mistral" at
            // size 19, and every other line must be empty at size 12 in a sans family.
            const bool reading = text.font.name == QStringLiteral("Mistral");
            if (reading) {
                EXPECT_EQ(text.font.size, 19);
                EXPECT_EQ(text.family, script.family);
            } else {
                EXPECT_TRUE(text.text.isEmpty());
                EXPECT_EQ(text.font.size, 12);
                EXPECT_EQ(print::kindOfFontName(text.family), print::FontKind::Sans) << text.family.toStdString();
            }
        }
    }
    // Cruz puts 32 printer-font blanks before the text, so index 32 is the first reading line and
    // index 31 the last blank.
    EXPECT_EQ(doc.pages[0].texts[32].font.name, QStringLiteral("Mistral")); // after the 32 empty lines
    EXPECT_NE(doc.pages[0].texts[31].font.name, QStringLiteral("Mistral"));
}

TEST(PrinterAdapter, TheTextStartsBelowThePictures)
{
    for (const Spread spread : {Spread::Herradura, Spread::Cruz, Spread::Deseo}) {
        for (const PrintChoice choice : {PrintChoice::TextoYGraficos, PrintChoice::SoloGraficos}) {
            SCOPED_TRACE(testing::Message()
                         << "spread " << static_cast<int>(spread) << " choice " << static_cast<int>(choice));
            print::RecordingSurface recorder;
            // Three reading lines fit on the first page of every spread; Cruz, the tightest, keeps
            // 8.
            ASSERT_EQ(printPlan(planPrint(choice, spread, numberedLines(3), cardSizes()), solidPictures(), recorder),
                      PrintOutcome::Printed);
            const print::RecordedPage& page = recorder.recording().documents().at(0).pages.at(0);
            double lowest = 0;
            for (const auto& picture : page.pictures)
                lowest = std::max(lowest, picture.y + picture.height);
            // The empty lines after the pictures reach below the lowest one.
            const auto firstReadingFont = std::find_if(page.texts.begin(), page.texts.end(), [](const auto& t) {
                return t.font.name == QStringLiteral("Mistral");
            });
            // With pictures only there is no reading font on the page, so the last blank's
            // position is compared instead.
            const double textTop = firstReadingFont == page.texts.end() ? page.texts.back().y : firstReadingFont->y;
            EXPECT_GT(textTop, lowest);
            EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(), isReadingText),
                      choice == PrintChoice::SoloGraficos ? 0 : 3);
        }
    }
}

TEST(PrinterAdapter, AFailingPrinterLeavesNoHalfJobOpen)
{
    const PrintPlan plan = planPrint(PrintChoice::SoloTexto, Spread::Herradura, numberedLines(50), cardSizes());
    // Text only over 50 lines gives three pages, so a failure on the second page leaves a page
    // after it.
    ASSERT_EQ(plan.pages.size(), 3u);
    struct Case {
        FailingRecorder::At at;
        PrintOutcome outcome;
        std::size_t pagesRecorded; // 0: no document
        bool ended;
        bool killed;
    };
    // A refused start leaves no document. A failure on the second page kills the job with two
    // pages recorded. A failure at the end keeps all three pages but neither ends nor kills the
    // document. In every case the error is kept and no document is left started.
    const Case cases[] = {
        {FailingRecorder::At::Start, PrintOutcome::NotStarted, 0, false, false},
        {FailingRecorder::At::SecondPage, PrintOutcome::Broken, 2, false, true},
        {FailingRecorder::At::End, PrintOutcome::NotEnded, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.at));
        auto recorder = std::make_unique<FailingRecorder>(c.at);
        // The record is held through sharedRecording so it can still be read after the recorder is
        // destroyed below.
        const auto recording = recorder->sharedRecording();
        EXPECT_EQ(printPlan(plan, solidPictures(), *recorder), c.outcome);
        EXPECT_FALSE(recorder->lastError().isEmpty());
        EXPECT_FALSE(recorder->documentStarted());
        recorder.reset(); // nothing is sent when the printer goes either
        if (c.pagesRecorded == 0) {
            EXPECT_TRUE(recording->documents().empty());
            continue;
        }
        ASSERT_EQ(recording->documents().size(), 1u);
        const print::RecordedDocument& doc = recording->documents()[0];
        EXPECT_EQ(doc.pages.size(), c.pagesRecorded);
        EXPECT_EQ(doc.ended, c.ended);
        EXPECT_EQ(doc.killed, c.killed);
    }
    // The broken job stops at the failure: nothing goes on the page that failed.
    FailingRecorder broken(FailingRecorder::At::SecondPage);
    printPlan(plan, solidPictures(), broken);
    // Index 1 is the second page, where the job failed, so it must hold no text.
    EXPECT_TRUE(broken.recording().documents()[0].pages[1].texts.empty());
}
