/*
 * Tests that drive a Connect document through the PrintTest fixture onto a recording surface and
 * check the recorded pages. They cover where body, header and footer lines land, how body text
 * splits at carriage returns and wraps at the printable width, where tabs go, how pages break
 * before the footer and around kept groups, and how refused fonts, orientation and a picture
 * destination are handled. Each test sets up the sections, calls print(), then reads the newest
 * recorded document through printed(). Expected positions are rebuilt from measurer() line heights
 * and the surface's scale size, with the default margins placing text 567 from each edge.
 */
#include "print_fixture.h"

#include "platform/print/picture_surface.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <set>

using namespace printora;
using namespace printora_test;

namespace {

// The height of an empty string counts as one line. Every expected y below is a sum of these
// heights and fixed gaps.
double lineHeight(const print::Surface& s) { return s.textHeight(QString()); }

} // namespace

// Even with no body, one page is printed, carrying only the page number.
TEST_F(PrintTest, EmptyBodyPrintsOnePageNumberedOne)
{
    print();
    // printed() returns the newest recorded document, so tests that print several times always
    // check the last one.
    const auto& d = printed();
    EXPECT_TRUE(d.ended);
    ASSERT_EQ(d.pages.size(), 1u);
    ASSERT_EQ(d.textLines(), QStringList{QStringLiteral("Page 1")});

    const auto m = measurer();
    const double h = lineHeight(*m);
    const auto& pageText = d.pages[0].texts[0];
    // The page number sits two line heights plus the bottom margin above the page bottom.
    EXPECT_NEAR(pageText.y, rec->scaleHeight() - 2 * h - 567, 1e-6);
    // The page number is centred between the margins: left margin + (page width − text width −
    // both margins) / 2.
    EXPECT_NEAR(pageText.x, 567 + (rec->scaleWidth() - m->textWidth(QStringLiteral("Page 1")) - 2 * 567) / 2, 1e-6);
    EXPECT_EQ(pageText.font.name, QStringLiteral("Ariel"));
    EXPECT_TRUE(d.pages[0].lines.empty()); // no rule of width 0
    // The page counter ends on the number of the last page printed.
    EXPECT_EQ(doc->Page()->Number(), 1);
}

TEST_F(PrintTest, BodyLinesEndAtCarriageReturns)
{
    struct Case {
        QString body;
        QStringList lines;
    };
    // A CR LF pair ends one line, so the LF adds no line. A trailing CR adds no empty line, but
    // two CRs in a row give an empty line between them. A tab stays inside the text.
    const Case cases[] = {
        {QStringLiteral("uno\rdos\r\ntres"), {QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")}},
        {QStringLiteral("uno\r"), {QStringLiteral("uno")}}, // no extra line at the end
        {QStringLiteral("uno\r\rdos\r"), {QStringLiteral("uno"), QString(), QStringLiteral("dos")}},
        {QStringLiteral("\r\n"), {QString()}},
        {QStringLiteral("a\tb\r"), {QStringLiteral("a\tb")}},
    };
    const double h = lineHeight(*measurer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        // The same document is reprinted for each case, and every print adds a new recorded
        // document.
        doc->Body()->setText(c.body);
        print();
        const auto all = texts();
        // Every case prints its body lines plus "Page 1", hence the + 1.
        ASSERT_EQ(all.size(), std::size_t(c.lines.size() + 1));
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(all[i].second.text, c.lines[i]);
            EXPECT_EQ(all[i].second.x, 567);
            // The empty header still takes one line height h. The body starts 60 below it, and
            // each line is h further down.
            EXPECT_NEAR(all[i].second.y, 567 + h + 60 + i * h, 1e-6);
        }
        EXPECT_EQ(all.back().second.text, QStringLiteral("Page 1"));
    }
}

// A line feed without a carriage return before it is part of the line: it ends no body line
// of its own, so the whole piece is measured against the page bottom at once.
TEST_F(PrintTest, LoneLineFeedStaysInTheLine)
{
    const auto m = measurer();
    const double h = lineHeight(*m);
    // top is the y of the first body line, derived as in the case above.
    const double top = 567 + h + 60;
    const double limit = rec->scaleHeight() - (h + 567 + h + 80);
    // The asserts below pin fit down: fit + 1 lines end on or above limit, while fit + 2 would
    // pass it. So after the filler, exactly one more single line fits on page 1.
    const int fit = int(std::floor((limit - top) / h)) - 1; // lines before the last one that fits
    ASSERT_GT(fit, 10);
    ASSERT_LE(top + (fit + 1) * h, limit);
    ASSERT_GT(top + (fit + 2) * h, limit);
    QString filler;
    for (int i = 0; i < fit; ++i)
        filler += QStringLiteral("line %1\r").arg(i + 1);

    // With CR between them, "x" is the last line that fits on page 1, and "y" goes to page 2.
    doc->Body()->setText(filler + QStringLiteral("x\ry\r"));
    print();
    ASSERT_EQ(printed().pages.size(), 2u);
    EXPECT_EQ(printed().pages[0].textLines().mid(fit), (QStringList{QStringLiteral("x"), QStringLiteral("Page 1")}));

    // "x\ny" is one body line two lines high. It cannot fit after the filler, so all of it moves
    // to page 2.
    doc->Body()->setText(filler + QStringLiteral("x\ny\r"));
    print();
    ASSERT_EQ(printed().pages.size(), 2u);
    EXPECT_EQ(printed().pages[0].textLines().mid(fit), QStringList{QStringLiteral("Page 1")});
    const auto second = printed().pages[1].textLines();
    // The second page holds x, y and its page number.
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[0], QStringLiteral("x"));
    EXPECT_EQ(second[1], QStringLiteral("y"));
    // On the page, the destination prints the LF piece one line height below the x.
    EXPECT_NEAR(printed().pages[1].texts[1].y - printed().pages[1].texts[0].y, h, 1e-6);
}

TEST_F(PrintTest, LinesWrapAtTheCharacterThatReachesThePrintableWidth)
{
    // Unequal margins show that the wrap width and the x position both follow the margins that
    // were set.
    doc->Page()->setLeftMargin(1500);
    doc->Page()->setRightMargin(4000);
    const QString text
        = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                         "incididunt ut labore et dolore magna aliqua. WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
                         "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii");
    doc->Body()->setText(text + QStringLiteral("\rlast"));
    print();
    const auto m = measurer();
    // printable is the page width less both margins.
    const double printable = rec->scaleWidth() - 1500 - 4000;
    QStringList lines = printed().textLines();
    ASSERT_EQ(lines.takeLast(), QStringLiteral("Page 1"));
    ASSERT_EQ(lines.takeLast(), QStringLiteral("last"));
    ASSERT_GT(lines.size(), 3);
    // Wrapping cuts between characters, not at spaces, so joining the pieces gives back the text
    // exactly.
    EXPECT_EQ(lines.join(QString()), text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        // Each piece stays narrower than the printable width.
        EXPECT_LT(m->textWidth(lines[i]), printable);
        if (i + 1 < lines.size()) { // cut at the first character that would reach the width
            EXPECT_GE(m->textWidth(lines[i] + lines[i + 1].at(0)), printable);
        }
    }
    // Every body piece starts at the left margin, 1500, and only the page number is placed
    // elsewhere.
    for (const auto& t : printed().pages[0].texts)
        if (t.text != QStringLiteral("Page 1")) {
            EXPECT_EQ(t.x, 1500);
        }
}

TEST_F(PrintTest, CharacterWiderThanThePrintableWidthPrintsAlone)
{
    const auto m = measurer();
    const double narrow = m->textWidth(QStringLiteral("i"));
    const double wide = m->textWidth(QStringLiteral("W"));
    // The case needs a "W" more than half again as wide as an "i".
    ASSERT_LT(narrow * 1.5, wide);
    // room for one "i" but not for a "W"
    const int right = int(std::floor(rec->scaleWidth() - 567 - narrow * 1.5));
    // printable = page width − 567 − right, which is about 1.5 "i" widths (floor only widens it
    // slightly). That leaves room for one "i" but not for a "W".
    doc->Page()->setRightMargin(right);

    doc->Body()->setText(QStringLiteral("iWi\r"));
    print();
    // Each character goes on its own line. The "W" is printed alone even though it is wider than
    // the printable width.
    EXPECT_EQ(printed().textLines(),
              (QStringList{QStringLiteral("i"), QStringLiteral("W"), QStringLiteral("i"), QStringLiteral("Page 1")}));

    doc->Body()->setText(QStringLiteral("W\rWW"));
    print();
    // As the expectations show, a too-wide "W" at the start of a body line first ends an empty
    // line and is then printed alone. The second "W" of "WW" follows on its own line with no empty
    // line before it.
    EXPECT_EQ(printed().textLines(),
              (QStringList{QString(), QStringLiteral("W"), QString(), QStringLiteral("W"), QStringLiteral("W"),
                           QStringLiteral("Page 1")}));
}

// The grade sheets' layout: header and footer in their own fonts with their rules.
TEST_F(PrintTest, HeaderAndFooterWithTheirRules)
{
    const auto header = doc->Header();
    header->setText(QStringLiteral("\tClass:\t3B\r\tExam:\tAlgebra\r\n\tGrade\tName"));
    header->setFontName(QStringLiteral("Times New Roman"));
    header->setFontBold(true);
    header->setFontItalic(true);
    // Font sizes are passed as text and parsed; see the refused-font test below.
    header->setFontSize(QStringLiteral("16"));
    header->Border()->setBottom(2);
    const auto footer = doc->Footer();
    footer->setText(QStringLiteral("  LUMENDO is a school utility\r"));
    footer->setFontName(QStringLiteral("Times New Roman"));
    footer->setFontBold(true);
    footer->setFontItalic(true);
    footer->setFontSize(QStringLiteral("12"));
    footer->Border()->setTop(3);
    doc->Body()->setFontName(QStringLiteral("Times New Roman"));
    doc->Body()->setFontSize(QStringLiteral("16"));
    doc->Body()->setText(QStringLiteral("\t\t15\tAnne\r\t\t9,5\tPaul\r"));
    print();

    const auto& page = printed().pages.at(0);
    // There are three measurers, one per section font: header and footer bold italic at 16 and 12,
    // and the body plain at 16.
    const auto hm = measurer(QStringLiteral("Times New Roman"), 16, true, true);
    const auto fm = measurer(QStringLiteral("Times New Roman"), 12, true, true);
    const auto bm = measurer(QStringLiteral("Times New Roman"), 16);
    const double hh = lineHeight(*hm), fh = lineHeight(*fm), bh = lineHeight(*bm);
    // The header's height is taken from the destination's measure of the whole header text. The
    // body top and the header rule follow from it.
    const double headerHeight = hm->textHeight(header->Text());
    EXPECT_NEAR(headerHeight, 3 * hh, 1e-6); // the lone CR ends a line on the destination

    // One print for the first header line (the lone CR stays in it), one for the second.
    ASSERT_EQ(page.texts.size(), 3u + 2u + 2u + 1u);
    EXPECT_EQ(page.texts[0].text, QStringLiteral("\tClass:\t3B"));
    EXPECT_EQ(page.texts[1].text, QStringLiteral("\tExam:\tAlgebra"));
    EXPECT_EQ(page.texts[2].text, QStringLiteral("\tGrade\tName"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.texts[i].x, 567);
        // Header lines start at the top margin, one header line height apart.
        EXPECT_NEAR(page.texts[i].y, 567 + i * hh, 1e-6);
        EXPECT_TRUE(page.texts[i].font.bold && page.texts[i].font.italic);
        EXPECT_EQ(page.texts[i].font.size, 16);
    }
    // body: 60 below the header text, in its own font
    EXPECT_EQ(page.texts[3].text, QStringLiteral("\t\t15\tAnne"));
    // The body starts 60 below the measured header height, not below the last header line.
    EXPECT_NEAR(page.texts[3].y, 567 + headerHeight + 60, 1e-6);
    EXPECT_NEAR(page.texts[4].y, 567 + headerHeight + 60 + bh, 1e-6);
    EXPECT_FALSE(page.texts[3].font.bold);
    EXPECT_EQ(page.texts[3].font.size, 16);
    // footer: its text, then the page number centred on the line below
    const double footerTop = rec->scaleHeight() - 2 * fh - fh - 567;
    EXPECT_EQ(page.texts[5].text, QStringLiteral("  LUMENDO is a school utility"));
    EXPECT_NEAR(page.texts[5].y, footerTop, 1e-6);
    EXPECT_EQ(page.texts[5].font.size, 12);
    // The footer's trailing CR prints an empty line before the page number.
    EXPECT_EQ(page.texts[6].text, QString());
    EXPECT_EQ(page.texts[7].text, QStringLiteral("Page 1"));
    EXPECT_NEAR(page.texts[7].y, footerTop + 2 * fh, 1e-6);
    // The page number is centred in the footer's font, so the footer measurer gives its width.
    EXPECT_NEAR(page.texts[7].x, 567 + (rec->scaleWidth() - fm->textWidth(QStringLiteral("Page 1")) - 2 * 567) / 2,
                1e-6);

    // There are exactly two rules, one per border that was set. Each is drawn with the width given
    // to setBottom or setTop.
    ASSERT_EQ(page.lines.size(), 2u);
    const auto& headerRule = page.lines[0];
    EXPECT_EQ(headerRule.drawWidth, 2);
    EXPECT_LT(headerRule.color.lightness(), 100); // dark on paper
    // The header rule runs 20 below the header text, from margin to margin.
    EXPECT_NEAR(headerRule.y1, 567 + headerHeight + 20, 1e-6);
    EXPECT_EQ(headerRule.y1, headerRule.y2);
    EXPECT_EQ(headerRule.x1, 567);
    EXPECT_EQ(headerRule.x2, rec->scaleWidth() - 567);
    const auto& footerRule = page.lines[1];
    EXPECT_EQ(footerRule.drawWidth, 3);
    // The footer rule runs 20 above the footer top.
    EXPECT_NEAR(footerRule.y1, footerTop - 20, 1e-6);
    EXPECT_EQ(footerRule.x1, 567);
    EXPECT_EQ(footerRule.x2, rec->scaleWidth() - 567);
}

// Each section's tabs go to its own stops, counted from the left margin; a section without
// stops keeps the destination's zones.
TEST_F(PrintTest, TabsGoToTheStopsOfTheirSection)
{
    doc->Header()->setText(QStringLiteral("\tH\r\n"));
    // The header stop at 1000 lands at 567 + 1000 = 1567.
    doc->Header()->setTabStops({1000});
    doc->Body()->setText(QStringLiteral("\ta\tb\r"));
    // The stops are given out of order, yet the first tab goes to 2000 (x 2567) and the second to
    // 3000 (x 3567).
    doc->Body()->setTabStops({3000, 2000});
    doc->Footer()->setText(QStringLiteral("\tF"));
    print();
    const auto& page = printed().pages.at(0);
    ASSERT_EQ(page.textLines(), (QStringList{"\tH", "\ta\tb", "\tF", "Page 1"}));
    const auto segmentsAt = [&](std::size_t i) {
        std::vector<double> xs;
        for (const auto& seg : page.texts[i].segments)
            xs.push_back(seg.x);
        return xs;
    };
    // Segments are the pieces of text that start at a tab.
    EXPECT_EQ(segmentsAt(0), std::vector<double>{1567});
    EXPECT_EQ(segmentsAt(1), (std::vector<double>{2567, 3567}));
    // A footer without stops uses the destination's zones, each 14 widths of "0" in the default
    // font.
    const double zone = 14 * measurer()->textWidth(QStringLiteral("0"));
    ASSERT_EQ(segmentsAt(2).size(), 1u);
    // Zones count from the page edge, not the margin, so the first tab goes to the first zone
    // boundary at or after 567.
    EXPECT_NEAR(segmentsAt(2)[0], std::ceil(567 / zone) * zone, 1e-6);
}

// Whatever font the destination was left in, every page but the last is filled down to
// 60 units above the footer rule, and no further.
TEST_F(PrintTest, LongBodyRunsOverNumberedPagesAndStaysClearOfTheFooter)
{
    doc->Header()->setText(QStringLiteral("Grades\r\n"));
    doc->Header()->Border()->setBottom(2);
    doc->Footer()->setText(QStringLiteral("Footer line\r"));
    doc->Footer()->setFontSize(QStringLiteral("12"));
    doc->Footer()->Border()->setTop(2);
    doc->Body()->setFontSize(QStringLiteral("16"));
    QString body;
    for (int i = 1; i <= 150; ++i)
        body += QStringLiteral("Pupil %1\r").arg(i);
    doc->Body()->setText(body);
    // bh is the height of a body line at its own size of 16, whatever size the destination was
    // left in.
    const double bh = lineHeight(*measurer(QStringLiteral("Ariel"), 16));

    for (const double leftOver : {4.0, 8.0, 30.0}) {
        SCOPED_TRACE(leftOver);
        // The destination's font is left at a different size before each print, and the layout
        // must not change with it.
        rec->setFontSize(leftOver);
        print();
        const auto& d = printed();
        EXPECT_TRUE(d.ended);
        ASSERT_GE(d.pages.size(), 3u);
        QStringList bodyLines;
        for (std::size_t n = 0; n < d.pages.size(); ++n) {
            const auto& page = d.pages[n];
            SCOPED_TRACE(n + 1);
            ASSERT_GE(page.texts.size(), 4u);
            // Every page repeats the header first and ends with its own page number.
            EXPECT_EQ(page.texts.front().text, QStringLiteral("Grades"));
            EXPECT_EQ(page.texts.back().text, QStringLiteral("Page %1").arg(n + 1));
            ASSERT_EQ(page.lines.size(), 2u);
            // The second rule is the footer rule, which sets the limit for the body.
            const double footerRule = page.lines[1].y1;
            double lowest = 0;
            // Body texts sit between the header, at index 0, and the last three texts: the footer
            // line, the empty line from its trailing CR, and the page number.
            for (std::size_t i = 1; i + 3 < page.texts.size(); ++i) {
                bodyLines << page.texts[i].text;
                lowest = std::max(lowest, page.texts[i].y + bh);
            }
            // The lowest body line's bottom stays at least 60 above the footer rule. The 1 allows
            // for rounding.
            EXPECT_LE(lowest, footerRule - 60 + 1);
            if (n + 1 < d.pages.size()) { // one more line would have gone past
                // A page that breaks could not have held one more line.
                EXPECT_GT(lowest + bh, footerRule - 60 - 1);
            }
        }
        // Joining the body lines of all pages gives back the body, so no line is lost or repeated
        // at a break.
        EXPECT_EQ(bodyLines.join(u'\r') + u'\r', body);
        EXPECT_EQ(doc->Page()->Number(), int(d.pages.size()));
    }
}

// Lines kept together stay on one page: a group that would pass the body limit starts the
// next page; one taller than a page starts where it is and breaks where it must. CR LF ends
// one line; lines past the groups stand alone.
TEST_F(PrintTest, KeptLinesStayOnOnePage)
{
    QString body;
    std::vector<qint32> groups;
    // Each group adds lines named "<name> line <n>", and its line count goes into groups in body
    // order.
    const auto group = [&](const QString& name, int lines, const QString& end) {
        for (int n = 1; n <= lines; ++n)
            body += QStringLiteral("%1 line %2").arg(name).arg(n) + end;
        groups.push_back(lines);
    };
    group(QStringLiteral("g0"), 2, QStringLiteral("\r"));
    // At 100 lines, the tall group is longer than a page.
    group(QStringLiteral("tall"), 100, QStringLiteral("\r"));
    for (int i = 1; i <= 40; ++i)
        group(QStringLiteral("g%1").arg(i), 2 + i % 4, i % 2 ? QStringLiteral("\r\n") : QStringLiteral("\r"));
    for (int i = 1; i <= 30; ++i)
        body += QStringLiteral("alone %1\r").arg(i);
    doc->Body()->setText(body);
    // setKeptLines takes the line count of each group, in order from the start of the body.
    doc->Body()->setKeptLines(groups);
    print();

    std::map<QString, std::set<int>> pagesOf;
    QStringList printedLines;
    for (const auto& [page, t] : texts()) {
        if (t.text.contains(QStringLiteral(" line ")) || t.text.startsWith(QStringLiteral("alone"))) {
            // Pages are gathered by the first word of each line, which is the group name or
            // "alone".
            pagesOf[t.text.section(u' ', 0, 0)].insert(page);
            printedLines << t.text;
        }
    }
    ASSERT_GE(printed().pages.size(), 4u);
    QString expected = body;
    // In print, CR LF is one line end, just as CR is.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    EXPECT_EQ(printedLines.join(u'\r') + u'\r', expected);
    EXPECT_GE(pagesOf[QStringLiteral("tall")].size(), 2u);
    // The tall group does not move to a new page: it starts on page 1, right after g0, and breaks
    // where it must.
    EXPECT_EQ(*pagesOf[QStringLiteral("tall")].begin(), 1) << "the tall group starts under the first";
    for (int i = 0; i <= 40; ++i)
        EXPECT_EQ(pagesOf[QStringLiteral("g%1").arg(i)].size(), 1u) << "g" << i;
    EXPECT_GE(pagesOf[QStringLiteral("alone")].size(), 1u);
}

TEST_F(PrintTest, WithoutPageNumbersTheFooterLineIsEmptyButStillReserved)
{
    QString body;
    for (int i = 1; i <= 120; ++i)
        body += QStringLiteral("row %1\r").arg(i);
    doc->Body()->setText(body);
    print();
    // This first print, with default settings, gives the numbered layout to compare against.
    const print::RecordedDocument numbered = printed();

    for (const qint16 value : {qint16(0), qint16(1)}) {
        // Both values print no number.
        doc->Page()->setPageNumbersValue(value);
        print();
        const auto& d = printed();
        ASSERT_EQ(d.pages.size(), numbered.pages.size());
        for (std::size_t n = 0; n < d.pages.size(); ++n) {
            ASSERT_EQ(d.pages[n].texts.size(), numbered.pages[n].texts.size());
            // The page number's text is empty, but it is still printed, so every page keeps the
            // same number of texts.
            EXPECT_EQ(d.pages[n].texts.back().text, QString());
            // The footer line keeps its height, so the space for the number stays reserved.
            EXPECT_EQ(d.pages[n].texts[d.pages[n].texts.size() - 2].y,
                      numbered.pages[n].texts[numbered.pages[n].texts.size() - 2].y);
        }
    }
}

TEST_F(PrintTest, PrinterGetsTheOrientation)
{
    doc->Page()->setOrientation(PaginexLandscape);
    doc->Body()->setText(QStringLiteral("wide\r"));
    print();
    ASSERT_EQ(printed().pages.size(), 1u);
    // The orientation is handed to each page of the destination.
    EXPECT_EQ(printed().pages[0].orientation, print::Orientation::Landscape);
    const double h = lineHeight(*measurer());
    // The page number is placed from the page height in landscape.
    EXPECT_NEAR(printed().pages[0].texts.back().y, rec->scaleHeight() - 2 * h - 567, 1e-6);

    // An out-of-range value changes nothing on the destination, whose pages stay landscape.
    doc->Page()->setOrientation(static_cast<PaginexPageOrientation>(5)); // handed over, not taken
    print();
    EXPECT_EQ(printed().pages[0].orientation, print::Orientation::Landscape);
}

TEST_F(PrintTest, FontsTheDestinationRefusesLeaveOutThatPartOnly)
{
    doc->Header()->setText(QStringLiteral("Title\r\n"));
    doc->Header()->Border()->setBottom(1);
    doc->Footer()->setText(QStringLiteral("Foot\r\n"));
    doc->Body()->setText(QStringLiteral("one\rtwo\r"));

    // A header size that cannot be parsed leaves out the header text and its rule. The rest prints
    // and the document still ends.
    doc->Header()->setFontSize(QStringLiteral("large"));
    print();
    EXPECT_TRUE(printed().ended);
    EXPECT_EQ(
        printed().textLines(),
        (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("Foot"), QStringLiteral("Page 1")}));
    EXPECT_TRUE(printed().pages[0].lines.empty());

    doc->Header()->setFontSize(QStringLiteral("10"));
    // An empty footer font name leaves out the footer and the page number, which is printed in the
    // footer's font.
    doc->Footer()->setFontName(QString());
    print();
    EXPECT_EQ(printed().textLines(),
              (QStringList{QStringLiteral("Title"), QStringLiteral("one"), QStringLiteral("two")}));

    doc->Footer()->setFontName(QStringLiteral("Ariel"));
    // A 40000-character footer is left out in the same way.
    doc->Footer()->setText(QString(40000, u'x'));
    print();
    EXPECT_EQ(printed().textLines(),
              (QStringList{QStringLiteral("Title"), QStringLiteral("one"), QStringLiteral("two")}));

    doc->Footer()->setText(QString());
    // The comma is read as a decimal point, so the first body line prints at 12.5.
    doc->Body()->setFontSize(QStringLiteral("12,5")); // the regional decimal comma
    print();
    EXPECT_EQ(printed().pages[0].texts[1].font.size, 12.5);
}

TEST_F(PrintTest, PictureGetsNoOrientationNewPageOrEnd)
{
    // The picture's 300-unit height makes 30 lines break over several pages.
    auto picture = std::make_shared<print::PictureSurface>(QSize(400, 300));
    doc->Page()->setOrientation(PaginexLandscape);
    // With automatic new pages off, each break raises NewPage and waits. The handler releases the
    // pause at once.
    doc->setAutoNewPage(false);
    std::vector<qint16> pages;
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16 n) {
        pages.push_back(n);
        doc->setPause(false);
    });
    QString body;
    for (int i = 0; i < 30; ++i)
        body += QStringLiteral("line\r");
    doc->Body()->setText(body);
    doc->StartPrint(picture);
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], qint16(i + 1));
    // The page counter runs one past the last page that raised NewPage.
    EXPECT_EQ(doc->Page()->Number(), qint16(pages.size() + 1));
    // A picture has no new pages, no orientation and no end: it stays on page 1 in portrait. It
    // still becomes the kept destination.
    EXPECT_EQ(picture->page(), 1);
    EXPECT_EQ(picture->orientation(), print::Orientation::Portrait);
    EXPECT_EQ(doc->Destination(), picture);
}
