/*
 * Exercises TemplateEngine with small templates served from memory. It covers how document lines
 * are spread over /LX/ slots and pages, and how each line is built through the bracketed pattern
 * of /XX/ columns. It also covers which |XX| tokens each kind fills and in what order, the
 * second-currency token, refusal of templates that would lose lines, and the fallbacks for a
 * missing row or an unusable font. fill() returns the filled pages as text; IMPRIME also prints
 * them as a single job.
 */
#include "sample_documents.h"

#include "zentrafix/printing/template_engine.h"
#include "zentrafix/printing/template_tokens.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/print/recording_surface.h"
#include "platform/runtime/format_number.h"

#include <gtest/gtest.h>

using namespace zentrafix;
using namespace zentrafix::testing;

namespace {

// Serves one template row, counting every lookup in reads. Setting present to false makes every
// lookup fail. The lambda captures this, so a Source must outlive any engine built from its fn().
struct Source {
    TemplateRow row;
    int reads = 0;
    bool present = true;

    TemplateEngine::TemplateSource fn()
    {
        return [this](const QString& name) -> std::optional<TemplateRow> {
            ++reads;
            if (!present || name != row.NOMBRE)
                return std::nullopt;
            return row;
        };
    }
};

// Joins the lines with CR LF, the way the template text is stored.
Source source(const QString& name, const QStringList& lines, const QString& font = QStringLiteral("Courier New"),
              const QString& size = QStringLiteral("10"))
{
    return Source{{name, crlf(lines), font, size}};
}

// Five columns: CA, CO, UN, NE and TO. A column's width runs from its /XX/ marker to the next '|'
// or ']'. For example, /CA/ plus 14 blanks gives 18 places, and /CO/ plus 46 blanks gives 50.
const QString kPattern = QStringLiteral(
    "[/CA/              |/CO/                                              |/UN/  |/NE/      |/TO/      ]");

// The lines of every page as the recorder kept them.
std::vector<QStringList> recordedPages(const print::RecordingSurface& printer)
{
    std::vector<QStringList> pages;
    for (const auto& doc : printer.recording().documents())
        for (const auto& page : doc.pages)
            pages.push_back(page.textLines());
    return pages;
}

} // namespace

// Three slots per page and seven lines give three pages holding 3, 3 and 1 lines. |NP| is the
// document number, |1P| the page number padded to three digits, and |PT| the total.
TEST(TemplateEngine, SplitsLinesOverThePagesOfOneJobNumberedInTheHeader)
{
    Source src = source(QStringLiteral("FACTURAS"),
                        {QStringLiteral("Factura |NP| página |1P|"), QStringLiteral("/LX/"), QStringLiteral("/LX/"),
                         QStringLiteral("/LX/"), QStringLiteral("Total |PT|"), kPattern},
                        QStringLiteral("Courier New"), QStringLiteral("9"));
    TemplateDocument doc = sampleDocument(DocumentKind::Invoice, 7);
    print::RecordingSurface printer;
    TemplateEngine engine(src.fn());
    const TemplateFill result = engine.IMPRIME(doc, printer);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();

    const auto& docs = printer.recording().documents();
    ASSERT_EQ(docs.size(), 1u); // one print job for the document
    EXPECT_TRUE(docs[0].ended);
    ASSERT_EQ(docs[0].pages.size(), 3u);
    for (const auto& page : docs[0].pages) {
        EXPECT_EQ(page.texts.front().font.size, 9);
        EXPECT_EQ(page.texts.front().font.name, QStringLiteral("Courier New"));
    }
    const auto pages = recordedPages(printer);
    EXPECT_EQ(pages[0][0], QStringLiteral("Factura 1024 página 001"));
    EXPECT_EQ(pages[1][0], QStringLiteral("Factura 1024 página 002"));
    EXPECT_EQ(pages[2][0], QStringLiteral("Factura 1024 página 003"));
    // The line that did not fit is the first of the next page; the last page's spare slot is empty.
    EXPECT_TRUE(pages[0][3].startsWith(QStringLiteral("ART-3 ")));
    EXPECT_TRUE(pages[1][1].startsWith(QStringLiteral("ART-4 ")));
    EXPECT_TRUE(pages[2][1].startsWith(QStringLiteral("ART-7 ")));
    EXPECT_EQ(pages[2][2], QString());
    EXPECT_EQ(pages[2][3], QString());
    EXPECT_EQ(pages[2][4], QStringLiteral("Total 1.234,50"));
    EXPECT_EQ(engine.pageCounter(), 3);
    // The template row is fetched once for each of the three pages.
    EXPECT_EQ(src.reads, 3); // the row is read again for every page
}

TEST(TemplateEngine, BuildsEachLineThroughThePatternWithPaddedColumns)
{
    // The line values test padding and overflow: a missing code or quantity leaves blanks, and a
    // total of 10,000,000 formats to 13 places, more than its 10-place column.
    Source src = source(QStringLiteral("FACTURAS"),
                        {QStringLiteral("/LX/"), QStringLiteral("/LX/"), QStringLiteral("/LX/"), kPattern});
    TemplateDocument doc = sampleDocument(DocumentKind::Invoice, 0);
    doc.lines = {
        {QStringLiteral("A1"), QStringLiteral("Cable"), 2.0, money(1234.5), money(2469)},
        {std::nullopt, QString(50, u'D'), std::nullopt, std::nullopt, money(10000000)},
        {QStringLiteral("CODIGO-MUY-LARGO-123"), std::nullopt, 0.5, money(0), money(0.17)},
    };
    TemplateEngine engine(src.fn());
    const TemplateFill fill = engine.fill(doc);
    ASSERT_TRUE(fill.ok());
    const QStringList lines = fill.pages.at(0).text.split(QStringLiteral("\r\n"));
    // The '|' between columns is copied as a literal. Quantities show their significant decimals,
    // while money shows thousands dots and two decimals.
    EXPECT_EQ(lines[0],
              QStringLiteral("A1") + QString(16, u' ') + QStringLiteral("|Cable") + QString(45, u' ')
                  + QStringLiteral("|     2|  1.234,50|  2.469,00"));
    // 50 characters fill the description exactly; 10,000,000 takes 13 places and pushes on.
    EXPECT_EQ(lines[1],
              QString(18, u' ') + u'|' + QString(50, u'D') + u'|' + QString(6, u' ') + u'|' + QString(10, u' ')
                  + QStringLiteral("|10.000.000,00"));
    // A longer code is put in whole; empty fields give blanks; money always has its units
    // and two decimals.
    EXPECT_EQ(lines[2],
              QStringLiteral("CODIGO-MUY-LARGO-123|") + QString(50, u' ') + QStringLiteral("|   0,5|")
                  + QString(6, u' ') + QStringLiteral("0,00|") + QString(6, u' ') + QStringLiteral("0,17"));
    // linePattern() returns the pattern without its enclosing brackets.
    EXPECT_EQ(engine.linePattern(), kPattern.mid(1, kPattern.size() - 2));
}

// With no lines, each slot marker is removed and the text around it is kept, so "  /LX/ resto"
// becomes "   resto".
TEST(TemplateEngine, AnEmptyDocumentPrintsOnePageWithTheHeaderAndNoMarkers)
{
    Source src = source(QStringLiteral("FACTURAS"),
                        {QStringLiteral("|NC| |FC|"), QStringLiteral("/LX/"), QStringLiteral("  /LX/ resto"),
                         QStringLiteral("fin"), kPattern});
    print::RecordingSurface printer;
    TemplateEngine engine(src.fn());
    ASSERT_TRUE(engine.IMPRIME(sampleDocument(DocumentKind::Invoice, 0), printer).ok());
    const auto pages = recordedPages(printer);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(0, 4),
              (QStringList{QStringLiteral("JUAN PÉREZ GARCÍA 05/03/2001"), QString(), QStringLiteral("   resto"),
                           QStringLiteral("fin")}));
}

// Two lines fill two of the 120 slots, and every remaining marker must be removed from the page.
TEST(TemplateEngine, RemovesEveryLeftoverSlot)
{
    QStringList lines{QStringLiteral("cabecera")};
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("/LX/");
    lines << kPattern;
    Source src = source(QStringLiteral("FACTURAS"), lines);
    TemplateEngine engine(src.fn());
    const TemplateFill fill = engine.fill(sampleDocument(DocumentKind::Invoice, 2));
    ASSERT_TRUE(fill.ok());
    EXPECT_FALSE(fill.pages.at(0).text.contains(QStringLiteral("/LX/")));
    EXPECT_EQ(fill.pages.at(0).text.count(QStringLiteral("ART-")), 2);
}

// Each occurrence of a token takes the next entry of its list. |TF| has two entries, the fiscal
// name and the fax, so a third |TF| is left as typed; |NC| has one. Workshop ticket tokens are not
// filled in an invoice.
TEST(TemplateEngine, RepeatedTokensFillInListOrder)
{
    Source src = source(QStringLiteral("FACTURAS"),
                        {QStringLiteral("|TF| / |TF| / |TF|"), QStringLiteral("|NC| y |NC|"),
                         QStringLiteral("|NE| |PR| |DR| |D1| |D5| |PR|"), kPattern});
    TemplateEngine engine(src.fn());
    const TemplateFill fill = engine.fill(sampleDocument(DocumentKind::Invoice, 0));
    ASSERT_TRUE(fill.ok());
    const QStringList lines = fill.pages.at(0).text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("ZENTRA REPARACIONES, S.L. / 96 111 22 34 / |TF|"));
    EXPECT_EQ(lines[1], QStringLiteral("JUAN PÉREZ GARCÍA y |NC|"));
    EXPECT_EQ(lines[2], QStringLiteral("|NE| |PR| |DR| |D1| |D5| |PR|")); // not filled in an invoice
}

// In a ticket, |PR| first gives RECOGE and on its second use "Si" or "No" from PRESUPUESTO. |CC|
// gives the postcode and |CP| the town, and |TS| gives the business NZENTRA. The last template
// line stays as typed because tickets take no lines, slots or pattern.
TEST(TemplateEngine, AWorkshopTicketFillsItsOwnTokensOnOnePage)
{
    Source src
        = source(QStringLiteral("ENTRADAS"),
                 {QStringLiteral("|NE| |FC| |NC| |CC| |CP|"), QStringLiteral("Recoge |PR| |DR|, presupuesto |PR|"),
                  QStringLiteral("|AP| |NS| |D1|/|D2|/|D3|"), QStringLiteral("|TF| |TF| |TS|"),
                  QStringLiteral("|NP| |PT| |1P| [x] /LX/")});
    print::RecordingSurface printer;
    TemplateEngine engine(src.fn());
    TemplateDocument doc = sampleDocument(DocumentKind::WorkshopTicket, 3);
    ASSERT_TRUE(engine.IMPRIME(doc, printer).ok());
    auto pages = recordedPages(printer);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              (QStringList{
                  QStringLiteral("120 05/03/2001 JUAN PÉREZ GARCÍA 28001 MADRID"),
                  QStringLiteral("Recoge ANA PÉREZ 87654321-X, presupuesto Si"),
                  QStringLiteral("TELEVISOR SONY 21\" TV-2001 No enciende/Piloto rojo intermitente/"),
                  QStringLiteral("ZENTRA REPARACIONES, S.L. 96 111 22 34 ST-0042"),
                  QStringLiteral("|NP| |PT| |1P| [x] /LX/"), // no entries, no pattern, no slotLines
              }));
    doc.ticket.PRESUPUESTO = false;
    const TemplateFill again = engine.fill(doc);
    EXPECT_TRUE(again.pages.at(0).text.contains(QStringLiteral("presupuesto No")));
}

TEST(TemplateEngine, EachKindFillsOnlyItsEntries)
{
    // The sample business leaves DOBLEMONEDA unset, so |EU| is expected empty for every kind. |N2|
    // is the second net entry and |V3| the third tax entry.
    const QString all = QStringLiteral("|AP|;|NS|;|PD|;|PE|;|N2|;|V3|;|1P|;|EU|;|NP|");
    struct Case {
        DocumentKind kind;
        QString name;
        QString expected;
    } cases[] = {
        {DocumentKind::Invoice, QStringLiteral("FACTURAS"),
         QStringLiteral("LAVADORA AEG L-1200;SN-884422;5;12,25;40,5;0,;001;;1024")},
        {DocumentKind::DeliveryNote, QStringLiteral("ALBARANES"),
         QStringLiteral("LAVADORA AEG L-1200;SN-884422;5;12,25;40,5;0,;001;;1024")},
        {DocumentKind::SupplierOrder, QStringLiteral("PEDIDO"),
         QStringLiteral("|AP|;|NS|;|PD|;|PE|;40,5;0,;001;;1024")},
        {DocumentKind::Budget, QStringLiteral("PRESUPUESTOS"),
         QStringLiteral("LAVADORA AEG L-1200;SN-884422;5;12,25;|N2|;|V3|;001;;1024")},
    };
    for (const Case& c : cases) {
        Source src = source(c.name, {all});
        TemplateEngine engine(src.fn());
        const TemplateFill fill = engine.fill(sampleDocument(c.kind, 0));
        ASSERT_TRUE(fill.ok()) << c.name.toStdString();
        EXPECT_EQ(fill.pages.at(0).text, c.expected) << c.name.toStdString();
    }
}

TEST(TemplateEngine, MissingPostcodeAndTownPrintBlanksExceptInBudgets)
{
    // For non-budget kinds, a missing postcode prints as 5 blanks, a missing town as 50 blanks and
    // a missing address as nothing. A budget prints all three as nothing.
    const QStringList tpl{QStringLiteral("<|CC|><|CP|><|DC|>")};
    for (DocumentKind kind :
         {DocumentKind::Invoice, DocumentKind::DeliveryNote, DocumentKind::SupplierOrder, DocumentKind::Budget}) {
        TemplateDocument doc = sampleDocument(kind, 0);
        doc.counterparty->CP.reset();
        doc.counterparty->POBLACION.reset();
        doc.counterparty->DIRECCION.reset();
        Source src = source(templateName(kind), tpl);
        TemplateEngine engine(src.fn());
        const QString page = engine.fill(doc).pages.at(0).text;
        if (kind == DocumentKind::Budget)
            EXPECT_EQ(page, QStringLiteral("<><><>"));
        else
            EXPECT_EQ(page, u'<' + QString(5, u' ') + QStringLiteral("><") + QString(50, u' ') + QStringLiteral("><>"));
    }
    // A counterparty row that was not found leaves its tokens as typed.
    TemplateDocument doc = sampleDocument(DocumentKind::Invoice, 0);
    doc.counterparty.reset();
    Source src = source(QStringLiteral("FACTURAS"), {QStringLiteral("|NC| |CC| |TC|")});
    TemplateEngine engine(src.fn());
    // Without a counterparty, its tokens stay as typed, while |TC| still gives the business's
    // commercial name.
    EXPECT_EQ(engine.fill(doc).pages.at(0).text, QStringLiteral("|NC| |CC| SERVITEC ZENTRA"));
}

// Worked numbers for the second-currency token. With DIVIDE set, 16,638.60 / 166.386 gives 100,00.
// Without it, 100 × 166.386 gives 16.638,60. With DOBLEMONEDA off the token is removed, and a rate
// of 0 leaves it as typed.
TEST(TemplateEngine, SecondCurrencyToken)
{
    struct Case {
        bool doble;
        bool divide;
        double euro;
        double total;
        std::optional<QString> expected;
    } cases[] = {
        {false, true, 166.386, 16638.60, QString()},               // removed
        {true, true, 166.386, 16638.60, QStringLiteral("100,00")}, // pesetas to euros
        {true, false, 166.386, 100, QStringLiteral("16.638,60")},  // euros to pesetas
        {true, true, 0, 100, std::nullopt},                        // no rate: left as typed
    };
    for (const Case& c : cases) {
        TemplateDocument doc = sampleDocument(DocumentKind::Invoice, 0);
        doc.business->DOBLEMONEDA = c.doble;
        doc.business->DIVIDE = c.divide;
        doc.business->EURO = c.euro;
        doc.total = money(c.total);
        EXPECT_EQ(secondCurrencyText(doc), c.expected);
        Source src = source(QStringLiteral("FACTURAS"), {QStringLiteral("Total: |PT| (|EU|)")});
        TemplateEngine engine(src.fn());
        EXPECT_EQ(engine.fill(doc).pages.at(0).text,
                  QStringLiteral("Total: %1 (%2)")
                      .arg(runtime::Format(money(c.total), kPaperMoney), c.expected.value_or(QStringLiteral("|EU|"))));
    }
}

TEST(TemplateEngine, ATokenInsideThePatternRepeatsOnEveryLineAndValuesCannotMoveThePattern)
{
    // |FC| sits inside the pattern, so the date repeats on every line. The /CA/ column of 18
    // places holds "ART-1" plus 13 blanks.
    Source src = source(QStringLiteral("FACTURAS"),
                        {QStringLiteral("Cliente: |NC|"), QStringLiteral("/LX/"), QStringLiteral("/LX/"),
                         QStringLiteral("[|FC| /CA/              ]")});
    TemplateDocument doc = sampleDocument(DocumentKind::Invoice, 2);
    // The brackets in this name must not be taken as the pattern's start or end.
    doc.counterparty->name = QStringLiteral("BAR [EL SOL]");
    TemplateEngine engine(src.fn());
    const TemplateFill fill = engine.fill(doc);
    ASSERT_TRUE(fill.ok()) << fill.message.toStdString();
    EXPECT_EQ(fill.pages.at(0).text,
              crlf({QStringLiteral("Cliente: BAR [EL SOL]"), QStringLiteral("05/03/2001 ART-1") + QString(13, u' '),
                    QStringLiteral("05/03/2001 ART-2") + QString(13, u' '), QString()}));
}

// Problems are reported only when there are lines to place. With zero lines, a template without
// slots or without a pattern still prints. An unclosed pattern is refused even with zero lines.
TEST(TemplateEngine, RefusesTemplatesThatWouldLoseTheLines)
{
    const QString slotLines = QStringLiteral("/LX/\r\n/LX/");
    struct Case {
        const char* what;
        QString text;
        int lines;
        TemplateProblem problem;
    } cases[] = {
        {"no slotLines", QStringLiteral("cabecera\r\n") + kPattern, 2, TemplateProblem::NoLineSlots},
        {"no pattern", slotLines, 1, TemplateProblem::NoLinePattern},
        {"unclosed pattern", slotLines + QStringLiteral("\r\n[/CA/              "), 1,
         TemplateProblem::UnclosedLinePattern},
        {"unclosed pattern, no lines", slotLines + QStringLiteral("\r\n[ pie"), 0,
         TemplateProblem::UnclosedLinePattern},
        {"no columns", slotLines + QStringLiteral("\r\n[CODIGO DESCRIPCION]"), 1, TemplateProblem::NoColumns},
        {"a column short of blanks", slotLines + QStringLiteral("\r\n[/CA/              /CO/   ]"), 1,
         TemplateProblem::IncompleteColumn},
        {"no slotLines and no lines", QStringLiteral("cabecera |NC|"), 0, TemplateProblem::None},
        {"no pattern and no lines", slotLines, 0, TemplateProblem::None},
    };
    for (const Case& c : cases) {
        Source src{{QStringLiteral("FACTURAS"), c.text, QStringLiteral("Courier New"), QStringLiteral("10")}};
        print::RecordingSurface printer;
        TemplateEngine engine(src.fn());
        const TemplateFill result = engine.IMPRIME(sampleDocument(DocumentKind::Invoice, c.lines), printer);
        EXPECT_EQ(result.problem, c.problem) << c.what;
        // A refused template prints nothing, and its message quotes the template name.
        if (c.problem == TemplateProblem::None) {
            EXPECT_EQ(printer.recording().documents().size(), 1u) << c.what;
        } else {
            EXPECT_TRUE(printer.recording().documents().empty()) << c.what;
            EXPECT_TRUE(result.message.contains(QStringLiteral("\"FACTURAS\""))) << c.what;
        }
    }
    // templateProblemMessage includes the column marker it was given.
    EXPECT_TRUE(
        templateProblemMessage(TemplateProblem::IncompleteColumn, QStringLiteral("FACTURAS"), QStringLiteral("/CO/"))
            .contains(QStringLiteral("/CO/")));
}

TEST(TemplateEngine, AMissingTemplateRowPrintsNothing)
{
    for (DocumentKind kind : {DocumentKind::Invoice, DocumentKind::WorkshopTicket}) {
        // The source holds only a row named OTRO, so the lookup fails for both an invoice and a
        // ticket. The message names the template that was looked for.
        Source src = source(QStringLiteral("OTRO"), {QStringLiteral("x")});
        print::RecordingSurface printer;
        TemplateEngine engine(src.fn());
        const TemplateFill result = engine.IMPRIME(sampleDocument(kind, 1), printer);
        EXPECT_EQ(result.problem, TemplateProblem::MissingTemplate);
        EXPECT_TRUE(result.message.contains(templateName(kind)));
        EXPECT_TRUE(printer.recording().documents().empty());
    }
}

TEST(TemplateEngine, AFontTheTemplateCannotUseLeavesThePrintersFont)
{
    // A blank font name and the size "abc" are not errors; the text is drawn in the Arial 11
    // already set on the printer.
    Source src
        = source(QStringLiteral("FACTURAS"), {QStringLiteral("texto")}, QStringLiteral("  "), QStringLiteral("abc"));
    print::RecordingSurface printer;
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(11);
    TemplateEngine engine(src.fn());
    ASSERT_TRUE(engine.IMPRIME(sampleDocument(DocumentKind::Invoice, 0), printer).ok());
    const auto& text = printer.recording().documents().at(0).pages.at(0).texts.at(0);
    EXPECT_EQ(text.font.name, QStringLiteral("Arial"));
    EXPECT_EQ(text.font.size, 11);
}
