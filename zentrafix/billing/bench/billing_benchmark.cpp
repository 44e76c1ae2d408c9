#include "zentrafix/billing/document_totals.h"
#include "zentrafix/billing/invoice_store.h"

#include "zentrafix/office/data_store.h"

#include "platform/db/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using runtime::Currency;

namespace {

Currency c(const char* text) { return Currency::fromInvariantText(QString::fromLatin1(text)).value(); }

// Totals of a 1,000-line invoice at the three rates.
void BM_TotalsOf1000Lines(benchmark::State& state)
{
    zentrafix::TotalsInput in;
    in.rates = {c("21"), c("10"), c("4")};
    in.discountPercent = c("7.5");
    in.surchargePercent = c("5.2");
    in.carriage = c("12");
    std::vector<zentrafix::TotalsLine> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back({in.rates[size_t(i % 3)], Currency::fromRaw(12345 + i * 97)});
    for (auto _ : state)
        benchmark::DoNotOptimize(zentrafix::computeTotals(in, lines));
}
BENCHMARK(BM_TotalsOf1000Lines)->Unit(benchmark::kMicrosecond);

// Saving a new 50-line invoice into DATOS.MDB.
void BM_SaveInvoiceOf50Lines(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DATOS.MDB"));
    zentrafix::createDatos(path);
    db::Database datos = db::Database::open(path);
    datos.execute(QStringLiteral("UPDATE CONFIGURACION SET IVA1 = 21, IVA2 = 10, IVA3 = 4"));
    zentrafix::InvoiceDocument doc;
    doc.number = 1;
    doc.date = QDate(2026, 1, 15);
    doc.client = QStringLiteral("Cliente");
    doc.outstanding = true;
    doc.totals.rates = {c("21"), c("10"), c("4")};
    for (int i = 0; i < 50; ++i)
        doc.lines.push_back({QStringLiteral("A%1").arg(i), 21.0, QStringLiteral("Pieza"), 1.0, c("10"),
                             c("10"), std::nullopt, c("10")});
    qint64 key = 1;
    for (auto _ : state) {
        doc.key = key++;
        doc.number = doc.key;
        if (!zentrafix::storeNewInvoice(datos, doc, QDate(2026, 1, 15)).isEmpty())
            state.SkipWithError("refused");
    }
}
BENCHMARK(BM_SaveInvoiceOf50Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
