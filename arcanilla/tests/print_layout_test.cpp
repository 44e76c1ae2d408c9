#include "arcanilla/print_layout.h"
#include "arcanilla/printer_adapter.h"

#include <QBuffer>
#include <QFont>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace arcanilla;
using Kind = PrintLine::Kind;

namespace {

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
    sizes.fill(QSize(1215, 2295));
    return sizes;
}

std::vector<int> readingLinesPerPage(const PrintPlan& plan)
{
    std::vector<int> counts;
    for (const PrintPage& page : plan.pages)
        counts.push_back(page.readingLines());
    return counts;
}

int count(const PrintPage& page, Kind kind)
{
    return static_cast<int>(std::count_if(page.lines.begin(), page.lines.end(), [&](const PrintLine& l) { return l.kind == kind; }));
}

} // namespace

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
        SCOPED_TRACE(testing::Message() << "choice " << static_cast<int>(c.choice) << " spread " << static_cast<int>(c.spread)
                                        << " lines " << c.lines);
        const PrintPlan plan = planPrint(c.choice, c.spread, numberedLines(c.lines), cardSizes());
        EXPECT_EQ(readingLinesPerPage(plan), c.perPage);
        EXPECT_EQ(count(plan.pages[0], Kind::Blank), c.blanksBeforeText);
        const bool pictures = c.choice != PrintChoice::SoloTexto;
        EXPECT_EQ(plan.pages[0].pictures.size(), pictures ? static_cast<std::size_t>(cardCount(c.spread)) : 0u);
        for (std::size_t p = 1; p < plan.pages.size(); ++p)
            EXPECT_TRUE(plan.pages[p].pictures.empty());
    }
}

TEST(PrintLayout, PicturesTakeTheShapeOfTheSpread)
{
    BoxSizes sizes = cardSizes();
    sizes[10] = QSize(900, 1500); // a box showing a smaller picture keeps its own size
    const auto cruz = picturePlacement(Spread::Cruz, sizes);
    ASSERT_EQ(cruz.size(), 5u);
    // Top, left, centre, right, bottom.
    EXPECT_EQ(cruz[0], (PlacedPicture{9, QRect(760 + 3750, 1300, 1215, 2295)}));
    EXPECT_EQ(cruz[1], (PlacedPicture{7, QRect(760 + 2500, 1300 + 2500, 1215, 2295)}));
    EXPECT_EQ(cruz[2], (PlacedPicture{11, QRect(760 + 3750, 1300 + 2500, 1215, 2295)}));
    EXPECT_EQ(cruz[3], (PlacedPicture{8, QRect(760 + 5000, 1300 + 2500, 1215, 2295)}));
    EXPECT_EQ(cruz[4], (PlacedPicture{10, QRect(760 + 3750, 1300 + 5000, 900, 1500)}));

    const auto herradura = picturePlacement(Spread::Herradura, sizes);
    ASSERT_EQ(herradura.size(), 7u);
    const int dy[] = {0, 625, 1250, 1875, 1250, 625, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(herradura[static_cast<std::size_t>(i)].box, i);
        EXPECT_EQ(herradura[static_cast<std::size_t>(i)].twips.topLeft(), QPoint(760 + 1250 * i, 1300 + dy[i]));
    }
    const auto deseo = picturePlacement(Spread::Deseo, sizes);
    ASSERT_EQ(deseo.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(deseo[static_cast<std::size_t>(i)].box, 12 + i);
        EXPECT_EQ(deseo[static_cast<std::size_t>(i)].twips.topLeft(), QPoint(760 + 2500 + 1250 * i, 1300));
    }
    // A box with no picture is left out.
    sizes[3] = QSize();
    EXPECT_EQ(picturePlacement(Spread::Herradura, sizes).size(), 6u);
}

TEST(PrintLayout, PicturesOnlyPrintsNoText)
{
    const PrintPlan plan = planPrint(PrintChoice::SoloGraficos, Spread::Cruz, numberedLines(30), cardSizes());
    ASSERT_EQ(plan.pages.size(), 1u);
    for (const PrintLine& line : plan.pages[0].lines)
        EXPECT_EQ(line.kind, Kind::Blank);
}

TEST(PrinterAdapter, PaintsEveryPlannedPageAndUsesAScriptFace)
{
    const PrintPlan plan = planPrint(PrintChoice::TextoYGraficos, Spread::Cruz, numberedLines(40), cardSizes());
    BoxPictures pictures;
    for (QImage& image : pictures) {
        image = QImage(81, 153, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        QString error;
        ASSERT_TRUE(paintPlan(plan, pictures, writer, &error)) << error.toStdString();
    }
    EXPECT_EQ(pdf.data().count("/Type /Page\n"), static_cast<qsizetype>(plan.pages.size()));

    const QFont font = readingFont();
    EXPECT_EQ(font.pointSize(), 19);
    EXPECT_FALSE(font.family().isEmpty());
}
