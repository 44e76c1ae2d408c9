#include "zentrafix/billing/document_store.h"
#include "zentrafix/billing/document_totals.h"

#include "zentrafix/core/data_store.h"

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
    zentrafix::EditedDocument doc;
    doc.editor = zentrafix::EditorKind::Invoice;
    doc.number = 1;
    doc.date = QDate(2026, 1, 15);
    doc.counterparty = QStringLiteral("Cliente");
    doc.outstanding = true;
    doc.totals.rates = {c("21"), c("10"), c("4")};
    for (int i = 0; i < 50; ++i)
        doc.lines.push_back({QStringLiteral("A%1").arg(i), 21.0, QStringLiteral("Pieza"), 1.0, c("10"), c("10"),
                             std::nullopt, c("10")});
    qint64 key = 1;
    for (auto _ : state) {
        doc.key = key++;
        doc.number = doc.key;
        if (!zentrafix::storeNewDocument(datos, doc, QDate(2026, 1, 15)).isEmpty())
            state.SkipWithError("refused");
    }
}
BENCHMARK(BM_SaveInvoiceOf50Lines)->Unit(benchmark::kMillisecond);

// Finding and loading one of 100,000 stored invoices of three lines each.
void BM_FindOneOf100000Invoices(benchmark::State& state)
{
    constexpr qint64 kInvoices = 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DATOS.MDB"));
    zentrafix::createDatos(path);
    db::Database datos = db::Database::open(path);
    {
        db::Transaction fill(datos);
        for (qint64 key = 1; key <= kInvoices; ++key) {
            datos.execute(QStringLiteral("INSERT INTO CABECERA (FACTURA, NUMERO, FRAREAL, SERIE, FECHA, FECHAREAL, "
                                         "CLIENTE, NETO, TIVA, IIVA, TOTAL) VALUES (-1, ?, ?, -1, '15/01/2026', "
                                         "20260115, ?, 1000000, 21, 210000, 1210000)"),
                          {key, key, QStringLiteral("Cliente %1").arg(key % 500)});
            for (int line = 0; line < 3; ++line) {
                datos.execute(QStringLiteral("INSERT INTO LINEA (NUMEROREAL, NUMERO, SERIE, FACTURA, CODIGO, IVA, "
                                             "DESCRIPCION, CANTIDAD, PU, PT, NETO) VALUES (?, ?, -1, -1, ?, 21, "
                                             "'Pieza', 1, 333333, 333333, 333333)"),
                              {key, key, QStringLiteral("A%1").arg(line)});
            }
        }
        fill.commit();
    }
    qint64 key = 1;
    for (auto _ : state) {
        key = (key * 7919) % kInvoices + 1;
        const auto found = zentrafix::findDocument(datos, zentrafix::EditorKind::Invoice, key);
        if (!found || found->lines.size() != 3)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindOneOf100000Invoices)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
