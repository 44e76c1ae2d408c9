// The template engine filling and recording one-page invoices of 20 lines.
#include "zentrafix/printing/shipped_templates.h"
#include "zentrafix/printing/template_engine.h"

#include "platform/print/recording_surface.h"

#include <QGuiApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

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
    doc.counterparty = zentrafix::CounterpartyRow{QStringLiteral("JUAN PÉREZ GARCÍA"), QStringLiteral("C/ MAYOR 12"),
                                                  QStringLiteral("28001"), QStringLiteral("MADRID"),
                                                  QStringLiteral("12345678-Z"), QStringLiteral("91 555 12 34")};
    zentrafix::BusinessRow business;
    business.NOMBRE_COMERCIAL = QStringLiteral("SERVICIO TÉCNICO ZENTRA");
    business.NOMBRE_FISCAL = QStringLiteral("ZENTRA REPARACIONES, S.L.");
    business.DOBLEMONEDA = true;
    business.DIVIDE = false;
    business.EURO = 166.386;
    doc.business = business;
    for (int i = 0; i < 20; ++i)
        doc.lines.push_back({QStringLiteral("ART%1").arg(i), QStringLiteral("RECAMBIO NÚMERO %1").arg(i), 2.0,
                             Currency::fromRaw(62500), Currency::fromRaw(125000)});
    return doc;
}

void FillAndRecordInvoices(benchmark::State& state)
{
    const std::vector<zentrafix::TemplateRow> rows = zentrafix::shippedTemplates();
    const zentrafix::TemplateRow invoiceTemplate = rows.front();
    std::vector<zentrafix::TemplateDocument> docs;
    for (int i = 0; i < 1000; ++i)
        docs.push_back(invoice(i + 1));
    for (auto _ : state) {
        print::RecordingSurface printer;
        zentrafix::TemplateEngine engine([&](const QString&) { return invoiceTemplate; });
        for (const auto& doc : docs)
            engine.IMPRIME(doc, printer);
        if (printer.recording().documents().size() != 1000)
            state.SkipWithError("not one page per invoice");
    }
}
BENCHMARK(FillAndRecordInvoices)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
