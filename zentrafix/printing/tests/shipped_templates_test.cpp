/*
 * Checks the five templates returned by shippedTemplates. It covers their names, font, size and CR
 * LF line ends, and that filling one consumes every token, slot and line pattern. It checks that
 * each filled page fits one sheet on both A4 and US letter paper, and that a page printed to PDF
 * reads back with the same text through the pdftotext tool. shippedSource serves the rows from
 * memory, so no database is involved.
 */
#include "sample_documents.h"

#include "zentrafix/printing/shipped_templates.h"
#include "zentrafix/printing/template_engine.h"

#include "platform/print/pdf_surface.h"
#include "platform/print/recording_surface.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zentrafix;
using namespace zentrafix::testing;

namespace {

// The five kinds, in the same order as the rows shippedTemplates returns.
const DocumentKind kKinds[] = {DocumentKind::Invoice, DocumentKind::DeliveryNote, DocumentKind::SupplierOrder,
                               DocumentKind::Budget, DocumentKind::WorkshopTicket};

// The lambda holds its own copy of the rows, so the source stays usable after this function
// returns. A name returns a row only on an exact match.
TemplateEngine::TemplateSource shippedSource()
{
    const std::vector<TemplateRow> rows = shippedTemplates();
    return [rows](const QString& name) -> std::optional<TemplateRow> {
        for (const TemplateRow& row : rows)
            if (row.NOMBRE == name)
                return row;
        return std::nullopt;
    };
}

// Runs pdftotext -layout with output to stdout and waits up to 30 seconds. Blank and form-feed
// lines are dropped and whitespace runs are collapsed with simplified(), so the comparison ignores
// column spacing.
QStringList pdfLines(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty() && line != QStringLiteral("\f"))
            lines << line.simplified();
    return lines;
}

} // namespace

TEST(ShippedTemplates, FiveRowsInAFixedPitchFontWithCrLfLines)
{
    const std::vector<TemplateRow> rows = shippedTemplates();
    ASSERT_EQ(rows.size(), 5u);
    QStringList names;
    for (const TemplateRow& row : rows) {
        names << row.NOMBRE;
        EXPECT_EQ(row.LETRA, QStringLiteral("Courier New"));
        EXPECT_EQ(row.PUNTOS, QStringLiteral("9"));
        EXPECT_TRUE(row.TEXTO.contains(QStringLiteral("\r\n")));
        // Matches a line feed that follows some character other than a carriage return.
        EXPECT_FALSE(row.TEXTO.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("FACTURAS"), QStringLiteral("ALBARANES"), QStringLiteral("PEDIDO"),
                           QStringLiteral("PRESUPUESTOS"), QStringLiteral("ENTRADAS")}));
}

TEST(ShippedTemplates, FillCompletelyAndEachPageFitsOneSheet)
{
    // The shape of an unfilled token: two capital letters or digits between bars.
    const QRegularExpression token(QStringLiteral("\\|[A-Z0-9]{2}\\|"));
    for (DocumentKind kind : kKinds) {
        SCOPED_TRACE(templateName(kind).toStdString());
        // A workshop ticket takes no lines; the other kinds get 40 lines, which are expected to
        // fill exactly two pages.
        const int lines = kind == DocumentKind::WorkshopTicket ? 0 : 40;
        TemplateDocument doc = sampleDocument(kind, lines);
        doc.business->DOBLEMONEDA = true;
        doc.business->EURO = 166.386;
        // Printed on A4 and on the shorter US letter paper.
        print::PageSetup letter;
        letter.paper = QPageSize(QPageSize::Letter);
        print::RecordingSurface a4Printer;
        print::RecordingSurface letterPrinter(letter);
        TemplateEngine engine(shippedSource());
        // IMPRIME fills the template and prints it on A4. The same engine then prints again on
        // letter paper, whose pages are shorter.
        const TemplateFill fill = engine.IMPRIME(doc, a4Printer);
        ASSERT_TRUE(fill.ok()) << fill.message.toStdString();
        engine.IMPRIME(doc, letterPrinter);
        for (const TemplatePage& page : fill.pages) {
            EXPECT_FALSE(page.text.contains(token)) << page.text.toStdString();
            EXPECT_FALSE(page.text.contains(QStringLiteral("/LX/")));
            EXPECT_FALSE(page.text.contains(u'['));
        }
        for (const print::RecordingSurface* printer : {&a4Printer, &letterPrinter}) {
            const auto& jobs = printer->recording().documents();
            ASSERT_EQ(jobs.size(), 1u);
            ASSERT_EQ(fill.pages.size(), kind == DocumentKind::WorkshopTicket ? 1u : 2u);
            // A print job with more sheets than filled pages would mean a page ran over onto
            // another sheet.
            EXPECT_EQ(jobs[0].pages.size(), fill.pages.size()); // no page runs over onto another sheet
        }
        if (kind != DocumentKind::WorkshopTicket) {
            // Every line printed once, its columns under their titles.
            const QString all = fill.pages[0].text + fill.pages[1].text;
            EXPECT_EQ(all.count(QStringLiteral("ART-")), lines);
            const QStringList first = fill.pages[0].text.split(QStringLiteral("\r\n"));
            const qsizetype titles = first.indexOf(QRegularExpression(QStringLiteral(".*DESCRIPCIÓN.*")));
            ASSERT_GE(titles, 0);
            // Two lines below the title row is the first item. Its description must start in the
            // DESCRIPCIÓN column, and the line must end where the seven-letter "IMPORTE" title
            // ends.
            EXPECT_EQ(first[titles + 2].indexOf(QStringLiteral("Recambio")),
                      first[titles].indexOf(QStringLiteral("DESCRIPCIÓN")));
            EXPECT_EQ(first[titles + 2].size(), first[titles].indexOf(QStringLiteral("IMPORTE")) + 7);
        }
    }
}

TEST(ShippedTemplates, AnInvoicePrintedToPdfReadsBackWithTheSameLines)
{
    // The PDF check needs the pdftotext tool and is skipped when it is not on the path.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    // When this variable is set, it names a directory where the PDFs are kept, instead of the
    // temporary directory.
    const QString keep = qEnvironmentVariable("ZENTRAFIX_TEMPLATE_PDFS"); // to look at the pages
    for (DocumentKind kind : kKinds) {
        SCOPED_TRACE(templateName(kind).toStdString());
        const QString path
            = QDir(keep.isEmpty() ? dir.path() : keep).filePath(templateName(kind) + QStringLiteral(".pdf"));
        TemplateEngine engine(shippedSource());
        // Six lines keep every kind on a single page.
        TemplateDocument doc = sampleDocument(kind, kind == DocumentKind::WorkshopTicket ? 0 : 6);
        doc.business->DOBLEMONEDA = true;
        doc.business->DIVIDE = false;
        doc.business->EURO = 166.386;
        const TemplateFill fill = engine.fill(doc);
        ASSERT_TRUE(fill.ok());
        ASSERT_EQ(fill.pages.size(), 1u);
        {
            // The surface lives only inside this block, so it is destroyed before the file is read
            // back.
            print::PdfSurface pdf(path);
            TemplateEngine::printPages({fill.pages[0]}, pdf);
            EXPECT_TRUE(pdf.lastError().isEmpty());
        }
        // The expected lines get the same treatment as pdfLines: blank lines dropped and
        // whitespace collapsed.
        QStringList expected;
        for (const QString& line : fill.pages[0].text.split(QStringLiteral("\r\n")))
            if (!line.trimmed().isEmpty())
                expected << line.simplified();
        EXPECT_EQ(pdfLines(path), expected);
    }
}
