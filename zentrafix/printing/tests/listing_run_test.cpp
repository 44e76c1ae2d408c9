/*
 * Drives ListingRun against a recording printer and checks the exact lines, fonts and page breaks
 * it produces; it also checks the ListingLine column builder and the shared formatAmount. A run is
 * used in a fixed order: start(), then row() or line() for each body line, then finish(). start()
 * refuses unusable lines-per-page settings before anything is printed. Each run opens its own
 * print document, numbered from page one. A layout can pass its own header callback in place of
 * the built-in styles A, B and ArticlesBySupplier. The last test goes through printListing, which
 * prints on the program's printer and reports bad settings in a message box.
 */
#include "zentrafix/printing/listing_line.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/forms/messages.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/currency.h"

#include <gtest/gtest.h>

using namespace zentrafix;

namespace {

// A fixed date, so the "Fecha:" field in every header has a known text.
const QDate kToday(2001, 3, 5);
const QString kBusiness = QStringLiteral("SERVITEC ZENTRA");

// The settings are font name, size and lines per page, all as text the way the settings table
// stores them. The font name carries blanks on both sides, and HeaderStyleA expects the printer
// font to come out as plain "Courier New".
ListingPrintSettings settings(const QString& lines, const QString& size = QStringLiteral("8"))
{
    return {QStringLiteral("  Courier New  "), size, lines};
}

// The fields are, in order: title, column heading, header style, landscape flag and an empty
// header callback. Because the callback is empty, the built-in style-A header is used.
ListingLayout clients()
{
    return {QStringLiteral("    LISTADO DE CLIENTES"),
            QStringLiteral("NOMBRE      DIRECCION"),
            ListingHeaderStyle::A,
            false,
            {}};
}

// One recorded text with the size and weight it was drawn in, so that a whole page can be compared
// with a single EXPECT_EQ.
struct Line {
    QString text;
    double size;
    bool bold;
    bool operator==(const Line&) const = default;
};

// Lets gtest show a Line in failure messages: its text in quotes, then its size, then "bold" when
// it applies.
std::ostream& operator<<(std::ostream& os, const Line& l)
{
    return os << '"' << l.text.toStdString() << "\" " << l.size << (l.bold ? " bold" : "");
}

std::vector<Line> linesOf(const print::RecordedPage& page)
{
    std::vector<Line> lines;
    for (const auto& t : page.texts)
        lines.push_back({t.text, t.font.size, t.font.bold});
    return lines;
}

// Each row starts with three blanks, the same indent as the header's business name and column
// heading.
QStringList rows(int count)
{
    QStringList r;
    for (int i = 1; i <= count; ++i)
        r << QStringLiteral("   fila %1").arg(i);
    return r;
}

} // namespace

// With a limit of 3 and eight header lines per page, seven rows are expected to split 2, 3, 2.
// Line index 4 of every header ends in the page number padded to two digits.
TEST(ListingRun, RowLimitSplitsSevenRowsTwoThreeTwo)
{
    print::RecordingSurface printer;
    ListingRun run(printer, settings(QStringLiteral("3")), clients(), kBusiness, kToday);
    ASSERT_TRUE(run.start());
    for (const QString& r : rows(7))
        run.row(r);
    EXPECT_TRUE(run.finish());

    const auto& docs = printer.recording().documents();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].pages.size(), 3u);
    const QStringList expectedRows[]
        = {{QStringLiteral("   fila 1"), QStringLiteral("   fila 2")},
           {QStringLiteral("   fila 3"), QStringLiteral("   fila 4"), QStringLiteral("   fila 5")},
           {QStringLiteral("   fila 6"), QStringLiteral("   fila 7")}};
    for (int p = 0; p < 3; ++p) {
        const QStringList lines = docs[0].pages[std::size_t(p)].textLines();
        // Each page is its eight header lines followed by that page's rows, so the rows start at
        // index 8.
        ASSERT_EQ(lines.size(), 8 + expectedRows[p].size());
        EXPECT_TRUE(lines[4].endsWith(QStringLiteral("Página:0%1").arg(p + 1))) << lines[4].toStdString();
        EXPECT_EQ(lines.mid(8), expectedRows[p]);
    }
    // page() reports the number of the last page printed, here 3.
    EXPECT_EQ(run.page(), 3);
}

// Style A prints, in order: a blank line in the body size, the title and the business name at 12
// points, a blank line, the date and page after 3 + 45 blanks, a blank line, the indented column
// heading in the body size, and a rule of 200 '='. Every header line is bold; body rows are not.
TEST(ListingRun, HeaderStyleA)
{
    print::RecordingSurface printer;
    ListingRun run(printer, settings(QStringLiteral("60")), clients(), kBusiness, kToday);
    ASSERT_TRUE(run.start());
    run.row(QStringLiteral("   JUAN"));
    run.finish();
    const std::vector<Line> expected = {
        {QStringLiteral(" "), 8, true},
        {QStringLiteral("    LISTADO DE CLIENTES"), 12, true},
        {QStringLiteral("   SERVITEC ZENTRA"), 12, true},
        {QStringLiteral(" "), 12, true},
        {QStringLiteral("   ") + QString(45, u' ') + QStringLiteral("Fecha:05/03/2001 Página:01"), 12, true},
        {QStringLiteral(" "), 12, true},
        {QStringLiteral("   NOMBRE      DIRECCION"), 8, true},
        {QString(200, u'='), 8, true},
        {QStringLiteral("   JUAN"), 8, false},
    };
    EXPECT_EQ(linesOf(printer.recording().documents().at(0).pages.at(0)), expected);
    EXPECT_EQ(printer.recording().documents()[0].pages[0].texts[0].font.name, QStringLiteral("Courier New"));
    // bodySize() is the size parsed from the settings text "8".
    EXPECT_EQ(run.bodySize(), 8);
}

// This header differs from style A in four ways: the title is not indented, the first blank line
// is 12-point, the year has two digits, and the rule is 145 characters long.
TEST(ListingRun, HeaderOfArticlesBySupplier)
{
    print::RecordingSurface printer;
    ListingLayout layout{QStringLiteral("ARTICULOS DEL PROBEEDOR ACME"),
                         QStringLiteral("CODIGO"),
                         ListingHeaderStyle::ArticlesBySupplier,
                         false,
                         {}};
    ListingRun run(printer, settings(QStringLiteral("60")), layout, kBusiness, kToday);
    ASSERT_TRUE(run.start());
    run.finish();
    const std::vector<Line> expected = {
        {QStringLiteral(" "), 12, true},
        {QStringLiteral("ARTICULOS DEL PROBEEDOR ACME"), 12, true},
        {QStringLiteral("   SERVITEC ZENTRA"), 12, true},
        {QStringLiteral(" "), 12, true},
        {QStringLiteral("   ") + QString(45, u' ') + QStringLiteral("Fecha:05/03/01 Página:01"), 12, true},
        {QStringLiteral(" "), 8, true},
        {QStringLiteral("   CODIGO"), 8, true},
        {QString(145, u'='), 8, true},
    };
    EXPECT_EQ(linesOf(printer.recording().documents().at(0).pages.at(0)), expected);
}

// Style B puts the title first and indents the business name seven places. It writes the date and
// page with a blank after each colon and pads the page number to three digits. It is followed by
// an empty line, the heading in bold and a rule indented three places that is not bold. The size
// "9,5", written with a decimal comma, is read as 9.5.
TEST(ListingRun, HeaderStyleB)
{
    print::RecordingSurface printer;
    ListingLayout layout{
        QStringLiteral("    E X I S T E N C I A S "), QStringLiteral("    CODIGO 1"), ListingHeaderStyle::B, false, {}};
    ListingRun run(printer, settings(QStringLiteral("60"), QStringLiteral("9,5")), layout, kBusiness, kToday);
    ASSERT_TRUE(run.start());
    run.row(QStringLiteral("    A1"));
    run.finish();
    const std::vector<Line> expected = {
        {QStringLiteral("    E X I S T E N C I A S "), 12, true},
        {QStringLiteral(" "), 12, true},
        {QStringLiteral("       SERVITEC ZENTRA"), 12, true},
        {QString(44, u' ') + QStringLiteral("Fecha: 05/03/2001 Página: 001"), 12, true},
        {QString(), 12, true},
        {QStringLiteral("    CODIGO 1"), 9.5, true},
        {QStringLiteral("   ") + QString(210, u'='), 9.5, false},
        {QStringLiteral("    A1"), 9.5, false},
    };
    EXPECT_EQ(linesOf(printer.recording().documents().at(0).pages.at(0)), expected);
}

// One printer is reused for three runs, and each run is expected to make a separate document whose
// pages restart at "Página:01". With a limit of 2, three rows take two pages. A run with no rows
// still prints one page holding just the eight header lines.
TEST(ListingRun, EveryRunStartsAtPageOneAndAnEmptyListingIsOneHeader)
{
    print::RecordingSurface printer;
    for (int time = 0; time < 2; ++time) {
        ListingRun run(printer, settings(QStringLiteral("2")), clients(), kBusiness, kToday);
        ASSERT_TRUE(run.start());
        for (const QString& r : rows(3))
            run.row(r);
        run.finish();
    }
    ListingRun empty(printer, settings(QStringLiteral("2")), clients(), kBusiness, kToday);
    ASSERT_TRUE(empty.start());
    empty.finish();

    const auto& docs = printer.recording().documents();
    ASSERT_EQ(docs.size(), 3u);
    for (int d = 0; d < 2; ++d) {
        ASSERT_EQ(docs[std::size_t(d)].pages.size(), 2u);
        EXPECT_TRUE(docs[std::size_t(d)].pages[0].textLines()[4].endsWith(QStringLiteral("Página:01")));
        EXPECT_TRUE(docs[std::size_t(d)].pages[1].textLines()[4].endsWith(QStringLiteral("Página:02")));
    }
    ASSERT_EQ(docs[2].pages.size(), 1u);
    EXPECT_EQ(docs[2].pages[0].textLines().size(), 8);
}

TEST(ListingRun, SettingsItCannotUse)
{
    // An empty, non-numeric, zero or negative lines-per-page value makes start() fail with an
    // error that mentions "líneas por página", and no document is opened.
    for (const QString& lines : {QString(), QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-3")}) {
        print::RecordingSurface printer;
        ListingRun run(printer, settings(lines), clients(), kBusiness, kToday);
        EXPECT_FALSE(run.start()) << lines.toStdString();
        EXPECT_TRUE(run.error().contains(QStringLiteral("líneas por página")));
        EXPECT_TRUE(printer.recording().documents().empty());
    }
    // A size or font the printer refuses leaves its own.
    print::RecordingSurface printer;
    printer.setFontSize(11);
    ListingRun run(printer, {QStringLiteral("   "), QStringLiteral("0"), QStringLiteral("5")}, clients(), kBusiness,
                   kToday);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.bodySize(), 11);
    EXPECT_EQ(printer.fontName(), QStringLiteral("Arial"));
    run.row(QStringLiteral("x"));
    run.finish();
    EXPECT_EQ(printer.recording().documents()[0].pages[0].texts.back().font.size, 11);
}

TEST(ListingRun, OrientationAndAHeaderOfTheListingsOwn)
{
    print::RecordingSurface printer;
    ListingLayout layout = clients();
    layout.landscape = true;
    // The callback replaces the built-in header entirely, so it must call nextPage() itself and
    // then print its own title using run.page().
    layout.header = [](ListingRun& run) {
        run.nextPage();
        run.printer().print(QStringLiteral("DIARIO DE CAJA %1").arg(run.page()));
    };
    // With a limit of 2 and this one-line header, each page is expected to carry one row. The '='
    // rule added with line() lands after "fila 2" on the second page.
    ListingRun run(printer, settings(QStringLiteral("2")), layout, kBusiness, kToday);
    ASSERT_TRUE(run.start());
    for (const QString& r : rows(2))
        run.row(r);
    run.line(QString(140, u'='));
    run.finish();
    const auto& pages = printer.recording().documents().at(0).pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].orientation, print::Orientation::Landscape);
    EXPECT_EQ(pages[0].textLines(), (QStringList{QStringLiteral("DIARIO DE CAJA 1"), QStringLiteral("   fila 1")}));
    EXPECT_EQ(pages[1].textLines(),
              (QStringList{QStringLiteral("DIARIO DE CAJA 2"), QStringLiteral("   fila 2"), QString(140, u'=')}));
}

// The ListingLine rules these cases pin down: ListingLine(n) starts with n blanks. text(value,
// width) pads the value to the width and never cuts it. text(value, width, max) first cuts the
// value to max characters. amount() right-aligns the formatAmount text within its width. date()
// takes ten places, blank when there is no date.
TEST(ListingLine, ColumnsPadCutAndFormat)
{
    struct Case {
        QString built;
        QString expected;
    } cases[] = {
        // A 60-character name in a 51-wide column is printed whole and pushes the rest nine places.
        {ListingLine(3).text(QString(60, u'N'), 51).text(QStringLiteral("C/ Mayor"), 10),
         QStringLiteral("   ") + QString(60, u'N') + QStringLiteral("C/ Mayor  ")},
        // An empty description keeps the next column in place.
        {ListingLine(4)
             .text(QStringLiteral("A1"), 19)
             .text(std::nullopt, 31, 30)
             .amount(std::optional<double>(3), u"###,###.##", 11),
         QStringLiteral("    A1") + QString(17 + 31, u' ') + QString(10, u' ') + QStringLiteral("3")},
        {ListingLine().text(QString(40, u'x'), 31, 30), QString(30, u'x') + u' '},
        {ListingLine().amount(std::optional<double>(1234.5), u"###,###.##", 10), QStringLiteral("   1.234,5")},
        // "#" places show only significant digits: no bare decimal separator, zero as "0".
        {ListingLine().amount(std::optional<double>(0), u"###,###.##", 4), QStringLiteral("   0")},
        {ListingLine().amount(std::optional<double>(-2), u"###.##", 4), QStringLiteral("  -2")},
        {ListingLine().amount(std::optional<double>(2.5), u"###.##", 4), QStringLiteral(" 2,5")},
        {ListingLine().amount(runtime::Currency::fromText(u"1234"), u"#,###.##", 9), QStringLiteral(" 1.234,00")},
        {ListingLine().amount(std::optional<double>(), u"###,###.##", 4), QStringLiteral("    ")},
        {ListingLine().amount(runtime::Currency::fromText(u"1234567,891"), u"#,###,###.##", 12),
         QStringLiteral("1.234.567,89")},
        {ListingLine().amount(std::optional<double>(5), u"##,###,##0.##", 6), QStringLiteral("     5")},
        {ListingLine().amount(runtime::Currency(), u"#,##0.00", 5), QStringLiteral(" 0,00")},
        {ListingLine().date(QDate(2001, 3, 5)).text(QStringLiteral("TV"), 3), QStringLiteral("05/03/2001TV ")},
        {ListingLine().date(std::nullopt).literal(QStringLiteral("|")), QString(10, u' ') + u'|'},
        {ListingLine(2).blanks(1).literal(QStringLiteral("x")), QStringLiteral("   x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

// The screens and the printouts show amounts through one formatter: never a bare decimal
// separator, always a digit before it; money with its two decimals, quantities and rates
// with their significant ones.
TEST(FormatAmount, MoneyHasTwoDecimalsAndQuantitiesTheirSignificantOnes)
{
    using runtime::Currency;
    // Wraps the parsed amount in an optional so it can share a column with std::nullopt and
    // Currency::none(); both of those format as empty text.
    const auto money = [](const char16_t* text) { return std::optional<Currency>(Currency::fromText(text)); };
    // Money cases: 0,005 rounds up to 0,01, and a pattern with no decimal part such as
    // "###,###,###" still gives 7,00.
    const struct {
        std::optional<Currency> value;
        const char16_t* pattern;
        const char* shown;
    } moneyCases[] = {
        {money(u"0"), u"##,###,###.##", "0,00"},
        {money(u"0,01"), u"#,###,###.##", "0,01"},
        {money(u"0,005"), u"#,###,###.##", "0,01"},
        {money(u"-0,5"), u"#,###,###.##", "-0,50"},
        {money(u"2"), u"###,###.##", "2,00"},
        {money(u"1234,5"), u"##,###,##0.##", "1.234,50"},
        {money(u"1234567,891"), u"#,###,###.##", "1.234.567,89"},
        {money(u"-25"), u"###,##0.00", "-25,00"},
        {money(u"7"), u"###,###,###", "7,00"},
        {std::nullopt, u"#,###,###.##", ""},
        {Currency::none(), u"#,###,###.##", ""},
    };
    for (const auto& c : moneyCases)
        EXPECT_EQ(formatAmount(c.value, c.pattern), QString::fromUtf8(c.shown)) << c.shown;

    // Quantity cases: whole numbers lose their decimals, and -0.001 at two decimals gives "0"
    // rather than "-0".
    const struct {
        std::optional<double> value;
        const char16_t* pattern;
        const char* shown;
    } quantityCases[] = {
        {0.0, u"###,###.##", "0"},       {2.0, u"###.##", "2"},
        {-2.0, u"###.##", "-2"},         {2.5, u"#,###.##", "2,5"},
        {0.01, u"#,###,###.##", "0,01"}, {0.5, u"###.##", "0,5"},
        {-0.001, u"###.##", "0"},        {1234.5, u"###,###.##", "1.234,5"},
        {16.0, u"#,###,###.##", "16"},   {std::nullopt, u"###.##", ""},
    };
    for (const auto& c : quantityCases)
        EXPECT_EQ(formatAmount(c.value, c.pattern), QString::fromUtf8(c.shown)) << c.shown;
}

// capture records what printListing sends to the program's printer, and messages collects message
// boxes instead of showing them.
TEST(ListingRun, PrintsOnTheProgramsPrinterAndExplainsBadSettings)
{
    forms::MessageScript messages;
    print::PrinterCapture capture;
    EXPECT_TRUE(printListing(settings(QStringLiteral("10")), clients(), kBusiness, rows(3)));
    ASSERT_EQ(capture.recording().endedDocuments().size(), 1u);
    // The first eight lines of the document are the header, so the rows follow from index 8.
    EXPECT_EQ(capture.recording().documents()[0].textLines().mid(8), rows(3));
    EXPECT_TRUE(messages.shown().empty());

    // Bad settings give false, show one OK-only exclamation message and add no new document; the
    // count stays at the one from the good run.
    EXPECT_FALSE(printListing(settings(QStringLiteral("x")), clients(), kBusiness, rows(3)));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(capture.recording().documents().size(), 1u);
}
