// The template engine filling and recording one-page invoices of 20 lines, and a listing
// run of 100 pages written to a PDF file.
#include "zentrafix/printing/listing_line.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/shipped_templates.h"
#include "zentrafix/printing/template_engine.h"

#include "platform/print/pdf_surface.h"
#include "platform/print/recording_surface.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

// Every invoice is the same apart from its number. The amounts are raw Currency values, while net,
// base and vat are given as ready-made strings.
zentrafix::TemplateDocument invoice(int number)
{
    using runtime::Currency;
    zentrafix::TemplateDocument doc;
    doc.kind = zentrafix::DocumentKind::Invoice;
    doc.date = QDate(2001, 3, 5);
    doc.number = QString::number(number);
    doc.appliance = QStringLiteral("LAVADORA");
    doc.serialNumber = QStringLiteral("SN-123456");
    doc.discountPercent = QStringLiteral("5");
    doc.discountAmount = Currency::fromRaw(125000);
    doc.carriage = Currency::fromRaw(60000);
    doc.total = Currency::fromRaw(2950000);
    doc.net = {QStringLiteral("2.500,"), QStringLiteral("0,"), QStringLiteral("0,")};
    doc.base = {QStringLiteral("2.375,"), QStringLiteral("0,"), QStringLiteral("0,")};
    doc.vatPercent = {QStringLiteral("16"), QStringLiteral("7"), QStringLiteral("4")};
    doc.vat = {QStringLiteral("380,"), QStringLiteral("0,"), QStringLiteral("0,")};
    doc.counterparty = zentrafix::CounterpartyRow{QStringLiteral("JUAN PÉREZ GARCÍA"),
                                                  QStringLiteral("C/ MAYOR 12"),
                                                  QStringLiteral("28001"),
                                                  QStringLiteral("MADRID"),
                                                  QStringLiteral("12345678-Z"),
                                                  QStringLiteral("91 555 12 34")};
    zentrafix::BusinessRow business;
    business.NOMBRE_COMERCIAL = QStringLiteral("SERVICIO TÉCNICO ZENTRA");
    business.NOMBRE_FISCAL = QStringLiteral("ZENTRA REPARACIONES, S.L.");
    business.DOBLEMONEDA = true;
    business.DIVIDE = false;
    business.EURO = 166.386;
    doc.business = business;
    // Twenty lines per invoice; the check in FillAndRecordInvoices expects each invoice to take
    // one document in the recording.
    for (int i = 0; i < 20; ++i)
        doc.lines.push_back({QStringLiteral("ART%1").arg(i), QStringLiteral("RECAMBIO NÚMERO %1").arg(i), 2.0,
                             Currency::fromRaw(62500), Currency::fromRaw(125000)});
    return doc;
}

void FillAndRecordInvoices(benchmark::State& state)
{
    // The first shipped template serves as the template for every invoice.
    const std::vector<zentrafix::TemplateRow> rows = zentrafix::shippedTemplates();
    const zentrafix::TemplateRow invoiceTemplate = rows.front();
    std::vector<zentrafix::TemplateDocument> docs;
    // The thousand documents are built before the timed loop, so only filling and recording are
    // measured.
    for (int i = 0; i < 1000; ++i)
        docs.push_back(invoice(i + 1));
    for (auto _ : state) {
        // A fresh surface and engine on each iteration keep recordings from piling up; the source
        // lambda ignores the name asked for and always returns the same template.
        print::RecordingSurface printer;
        zentrafix::TemplateEngine engine([&](const QString&) { return invoiceTemplate; });
        for (const auto& doc : docs)
            engine.IMPRIME(doc, printer);
        // One thousand recorded documents means IMPRIME produced exactly one per invoice; any
        // other count marks the run as failed.
        if (printer.recording().documents().size() != 1000)
            state.SkipWithError("not one page per invoice");
    }
}
BENCHMARK(FillAndRecordInvoices)->Unit(benchmark::kMillisecond);

void ListingOfOneHundredPagesToPdf(benchmark::State& state)
{
    // The directory lives through all iterations, and every iteration writes the same file path in
    // it.
    QTemporaryDir dir;
    const zentrafix::ListingPrintSettings settings{QStringLiteral("Courier New"), QStringLiteral("8"),
                                                   QStringLiteral("60")};
    const zentrafix::ListingLayout layout{
        QStringLiteral("    LISTADO DE CLIENTES"),
        QStringLiteral("NOMBRE                                             DIRECCION"),
        zentrafix::ListingHeaderStyle::A,
        false,
        {}};
    for (auto _ : state) {
        print::PdfSurface pdf(dir.filePath(QStringLiteral("listado.pdf")));
        zentrafix::ListingRun run(pdf, settings, layout, QStringLiteral("SERVITEC ZENTRA"));
        run.start();
        // With 60 lines a page, ListingRun::row gives the first page 59 rows and each later page
        // 60. So 5999 rows fill exactly 100 pages, and one more row would open a 101st.
        for (int row = 0; row < 100 * 60 - 1; ++row)
            run.row(zentrafix::ListingLine(3)
                        .text(QStringLiteral("CLIENTE DE PRUEBA NUMERO %1").arg(row), 51)
                        .text(QStringLiteral("C/ MAYOR %1").arg(row % 200), 51)
                        .text(QStringLiteral("MADRID"), 21, 20)
                        .text(QStringLiteral("91 555 12 34"), 21, 20)
                        .text(QStringLiteral("12345678-Z"), 21, 20));
        // finish reports whether the surface ended the document; the page count must then be
        // exactly 100.
        if (!run.finish() || run.page() != 100)
            state.SkipWithError("the listing was not written whole");
    }
}
BENCHMARK(ListingOfOneHundredPagesToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set only when none is chosen, so the benchmark runs without a
    // display while an explicit choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The default QLocale is Spanish for every run.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The application object exists before the benchmarks draw. It is created before
    // benchmark::Initialize, which then sees the arguments Qt leaves in argv.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
