/*
 * Tests RecordingSurface, which lays out text, lines and pictures as a printer surface would and
 * keeps each document in recording() instead of printing it. Each test drives the surface through
 * print, font, tab and drawing calls, then calls endDoc or killDoc. It then reads back the
 * RecordedDocument: its pages, and on each page the texts with their positions, fonts and
 * segments, the lines and the pictures. Measures are in twips from textHeight and textWidth, and
 * the tests derive page capacity and tab positions from them.
 */
#include "platform/print/recording_surface.h"

#include <QImage>
#include <cmath>
#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// This is the number of whole lines that fit: scale height over the height of one line, rounded
// down; e.g. 16000 over 230 gives 69.
int linesPerPage(const Surface& s) { return int(std::floor(s.scaleHeight() / s.textHeight(QStringLiteral("X")))); }

} // namespace

TEST(Recorder, LinesPastTheBottomStartANewPage)
{
    RecordingSurface s;
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(10);
    const int perPage = linesPerPage(s);
    ASSERT_GT(perPage, 40);

    // Two full pages plus three lines, so the third page holds exactly 3 texts, and page 2 begins
    // at y 0 with line perPage + 1.
    for (int i = 1; i <= 2 * perPage + 3; ++i)
        s.print(QStringLiteral("Fila %1").arg(i));
    EXPECT_EQ(s.page(), 3);
    s.endDoc();

    ASSERT_EQ(s.recording().documents().size(), 1u);
    const RecordedDocument& doc = s.recording().documents()[0];
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.pages[0].texts.size(), std::size_t(perPage));
    EXPECT_EQ(doc.pages[1].texts.size(), std::size_t(perPage));
    EXPECT_EQ(doc.pages[2].texts.size(), 3u);
    EXPECT_EQ(doc.pages[1].texts.front().text, QStringLiteral("Fila %1").arg(perPage + 1));
    EXPECT_EQ(doc.pages[1].texts.front().y, 0);
    const double h = s.textHeight(QStringLiteral("X"));
    // No text may reach below the page bottom; the 1e-6 allows for rounding.
    for (const auto& page : doc.pages)
        for (const auto& t : page.texts)
            EXPECT_LE(t.y + h, s.scaleHeight() + 1e-6);
    EXPECT_EQ(s.page(), 1); // a new document starts again at page 1
}

TEST(Recorder, LandscapeHoldsFewerLinesAndIsRecordedPerPage)
{
    RecordingSurface s;
    const int portrait = linesPerPage(s);
    const double portraitWidth = s.scaleWidth();
    s.setOrientation(Orientation::Landscape);
    EXPECT_GT(s.scaleWidth(), portraitWidth);
    const int landscape = linesPerPage(s);
    EXPECT_LT(landscape, portrait);
    // landscape + 1 lines means the last line overflows to a second page, which is still
    // landscape. The switch to portrait only applies from the page that newPage starts.
    for (int i = 0; i <= landscape; ++i)
        s.print(QStringLiteral("x"));
    s.setOrientation(Orientation::Portrait);
    s.newPage();
    s.print(QStringLiteral("y"));
    s.endDoc();
    const auto& pages = s.recording().documents()[0].pages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].orientation, Orientation::Landscape);
    EXPECT_EQ(pages[1].orientation, Orientation::Landscape);
    EXPECT_EQ(pages[1].texts.size(), 1u);
    EXPECT_EQ(pages[2].orientation, Orientation::Portrait);
}

TEST(Recorder, PrintMovesToTheNextLineAndSplitsLineEnds)
{
    RecordingSurface s;
    const double h = s.textHeight(QString());
    EXPECT_GT(h, 0);
    // Each of the line ends \r\n, \r and \n splits a line, so four lines measure 4h.
    EXPECT_DOUBLE_EQ(s.textHeight(QStringLiteral("a\r\nb\rc\nd")), 4 * h);

    s.setCurrentX(567);
    s.setCurrentY(1000);
    // Every piece starts at the x set before print; afterwards x returns to 0 and y moves past the
    // last piece.
    s.print(QStringLiteral("uno\r\ndos\rtres\ncuatro"));
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + 4 * h);
    // print with no text still records an empty line at x 0 and moves down one line.
    s.print();
    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + 5 * h);
    s.endDoc();

    const auto& texts = s.recording().documents()[0].pages[0].texts;
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(s.recording().documents()[0].textLines(), (QStringList{"uno", "dos", "tres", "cuatro", ""}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].x, 567) << i;
        EXPECT_DOUBLE_EQ(texts[i].y, 1000 + i * h) << i;
    }
    EXPECT_EQ(texts[4].x, 0);
}

TEST(Recorder, FontChangesAreRecordedWithTheSizeTaken)
{
    RecordingSurface s;
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(10);
    s.print(QStringLiteral("normal"));
    const double small = s.textHeight(QStringLiteral("X"));

    s.setFontBold(true);
    // setFontSize returns whether the size was accepted, and each text records the font that was
    // set when it was printed.
    EXPECT_TRUE(s.setFontSize(12));
    s.print(QStringLiteral("cabecera"));
    EXPECT_GT(s.textHeight(QStringLiteral("X")), small);

    s.setFontBold(false);
    s.setFontItalic(true);
    s.setFontUnderline(true);
    EXPECT_TRUE(s.setFontSize(9.75));
    EXPECT_DOUBLE_EQ(s.fontSize(), 9.75);
    // The size taken can differ from the one asked for: 10.01 becomes 10, while 9.75 is kept.
    EXPECT_TRUE(s.setFontSize(10.01));
    EXPECT_DOUBLE_EQ(s.fontSize(), 10);
    s.print(QStringLiteral("nota"));

    // Refused values leave the font as it was.
    EXPECT_FALSE(s.setFontSize(0));
    EXPECT_FALSE(s.setFontSize(-3));
    EXPECT_FALSE(s.setFontName(QStringLiteral("  ")));
    EXPECT_DOUBLE_EQ(s.fontSize(), 10);
    EXPECT_EQ(s.fontName(), QStringLiteral("Courier New"));
    s.endDoc();

    const auto& texts = s.recording().documents()[0].pages[0].texts;
    ASSERT_EQ(texts.size(), 3u);
    // FontSpec holds name, size, bold, italic and underline; family is the installed family that
    // was drawn.
    EXPECT_EQ(texts[0].font, (FontSpec{"Courier New", 10, false, false, false}));
    EXPECT_EQ(texts[1].font, (FontSpec{"Courier New", 12, true, false, false}));
    EXPECT_EQ(texts[2].font, (FontSpec{"Courier New", 10, false, true, true}));
    EXPECT_EQ(texts[0].family, s.fontFamily());
    EXPECT_FALSE(texts[0].family.isEmpty());
}

TEST(Recorder, TextWidthFollowsTheFontAndTabStops)
{
    RecordingSurface s;
    s.setFontName(QStringLiteral("Courier New")); // fixed pitch, whatever stands in for it
    s.setFontSize(10);
    const double zero = s.textWidth(QStringLiteral("0"));
    ASSERT_GT(zero, 50);
    EXPECT_NEAR(s.textWidth(QStringLiteral("0000000000")), 10 * zero, 0.01);
    EXPECT_NEAR(s.textWidth(QStringLiteral("iiiii")), s.textWidth(QStringLiteral("WWWWW")), 0.01);
    EXPECT_EQ(s.textWidth(QString()), 0);
    // A string of several lines measures as its widest line, abcd, which is 4 zeros.
    EXPECT_NEAR(s.textWidth(QStringLiteral("ab\r\nabcd\nabc")), 4 * zero, 0.01);
    // With no tab stops set, a tab moves to the next zone of 14 zero widths: \tA is 14 + 1, and
    // \t\tA is 28 + 1.
    EXPECT_NEAR(s.textWidth(QStringLiteral("\tA")), 15 * zero, 0.01);
    EXPECT_NEAR(s.textWidth(QStringLiteral("\t\tA")), 29 * zero, 0.01);

    s.setFontSize(20);
    EXPECT_NEAR(s.textWidth(QStringLiteral("0")), 2 * zero, 0.5);
    s.setFontName(QStringLiteral("Times New Roman"));
    EXPECT_LT(s.textWidth(QStringLiteral("iiiii")), s.textWidth(QStringLiteral("WWWWW")));
}

// Tab stops set count from where a line is printed, unordered as given; past the last one
// they go on by the zone; measures follow them.
TEST(Recorder, TabStopsSetCountFromTheLineStart)
{
    RecordingSurface s;
    s.setFontName(QStringLiteral("Courier New"));
    const double zero = s.textWidth(QStringLiteral("0"));
    s.setTabStops({3000, 1000});
    EXPECT_EQ(s.tabStops(), (std::vector<double>{1000, 3000}));
    s.setCurrentX(500);
    // Starting from x 500, a is at 500 and b at 500 + 1000. Then two tabs reach 500 + 3000 and one
    // zone further. After \r the next line starts again at 500, and its tab lands at 1500.
    s.print(QStringLiteral("a\tb\t\tc\r\tdd"));
    s.endDoc();
    const auto& texts = s.recording().documents().back().pages[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(texts[0].segments.size(), 3u);
    EXPECT_DOUBLE_EQ(texts[0].segments[0].x, 500);
    EXPECT_DOUBLE_EQ(texts[0].segments[1].x, 1500);
    EXPECT_EQ(texts[0].segments[1].text, "b");
    EXPECT_NEAR(texts[0].segments[2].x, 3500 + 14 * zero, 0.01);
    ASSERT_EQ(texts[1].segments.size(), 1u);
    EXPECT_DOUBLE_EQ(texts[1].segments[0].x, 1500); // the same left position
    // Measured from 0, \tdd reaches the 1000 stop and adds two characters.
    EXPECT_NEAR(s.textWidth(QStringLiteral("\tdd")), 1000 + 2 * zero, 0.01);

    s.setTabStops({});
    EXPECT_NEAR(s.textWidth(QStringLiteral("\tA")), 15 * zero, 0.01);
}

TEST(Recorder, DocumentsEndAreKilledAndStartOnlyWithOutput)
{
    RecordingSurface s;
    EXPECT_TRUE(s.endDoc()); // nothing printed: no document
    EXPECT_TRUE(s.recording().documents().empty());

    s.print(QStringLiteral("a"));
    s.newPage();
    EXPECT_EQ(s.page(), 2);
    EXPECT_EQ(s.currentY(), 0);
    // killDoc keeps the document in the recording, marked killed and with both pages, and the next
    // output starts again at page 1.
    s.killDoc();
    EXPECT_EQ(s.page(), 1);

    // The copy count set before the next document is recorded on that document.
    s.setCopies(3);
    s.print(QStringLiteral("b"));
    s.endDoc();

    const auto& docs = s.recording().documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_TRUE(docs[0].killed);
    EXPECT_FALSE(docs[0].ended);
    EXPECT_EQ(docs[0].pages.size(), 2u);
    EXPECT_TRUE(docs[1].ended);
    EXPECT_EQ(docs[1].copies, 3);
    EXPECT_EQ(s.recording().endedDocuments().size(), 1u);
}

TEST(Recorder, LinesBoxesAndPictures)
{
    RecordingSurface s;
    s.setDrawWidth(2);
    s.line(567, 1000, 5000, 1000, QColor(Qt::red));
    // A line leaves the current position at its end point.
    EXPECT_EQ(s.currentX(), 5000);
    EXPECT_EQ(s.currentY(), 1000);
    s.setDrawWidth(0); // taken as 1
    s.box(100, 200, 300, 400);
    s.box(100, 200, 300, 400, Qt::blue, true);
    QImage card(80, 120, QImage::Format_RGB32);
    card.fill(Qt::green);
    s.paintPicture(card, 760, 1300);
    s.paintPicture(card, 760, 1300, 1000, 1500);
    s.paintPicture(QImage(), 0, 0); // nothing to draw
    s.endDoc();

    const auto& page = s.recording().documents()[0].pages[0];
    ASSERT_EQ(page.lines.size(), 3u);
    EXPECT_EQ(page.lines[0].kind, RecordedLine::Kind::Line);
    EXPECT_EQ(page.lines[0].drawWidth, 2);
    EXPECT_EQ(page.lines[0].color, QColor(Qt::red));
    EXPECT_EQ(page.lines[1].kind, RecordedLine::Kind::Box);
    EXPECT_EQ(page.lines[1].drawWidth, 1);
    EXPECT_EQ(page.lines[2].kind, RecordedLine::Kind::FilledBox);
    ASSERT_EQ(page.pictures.size(), 2u);
    // With no size given, a picture takes 15 twips per pixel. With a size it is recorded at that
    // size, while the image keeps its own pixels.
    EXPECT_EQ(page.pictures[0].width, 80 * 15);
    EXPECT_EQ(page.pictures[0].height, 120 * 15);
    EXPECT_EQ(page.pictures[1].width, 1000);
    EXPECT_EQ(page.pictures[1].image.size(), card.size());
}

TEST(Recorder, ALineTallerThanThePageDoesNotLoop)
{
    RecordingSurface s;
    // At size 2000 one line is taller than the page. The second line breaks the page once and
    // lands at y 0 on page 2, instead of breaking pages without end.
    ASSERT_TRUE(s.setFontSize(2000));
    ASSERT_GT(s.textHeight(QStringLiteral("X")), s.scaleHeight());
    s.print(QStringLiteral("X"));
    s.print(QStringLiteral("Y"));
    s.endDoc();
    const auto& pages = s.recording().documents()[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].texts[0].y, 0);
}
