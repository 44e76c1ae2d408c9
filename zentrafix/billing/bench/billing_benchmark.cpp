#include "zentrafix/billing/document_store.h"
#include "zentrafix/billing/document_totals.h"

#include "zentrafix/core/data_store.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A new invoice of 50 lines, stored under key 1 (the caller numbers the next).
zentrafix::EditedDocument invoiceOf50Lines()
{
    zentrafix::EditedDocument doc;
    doc.editor = zentrafix::EditorKind::Invoice;
    doc.number = 1;
    doc.key = 1;
    doc.date = QDate(2026, 1, 15);
    doc.counterparty = QStringLiteral("Cliente");
    doc.outstanding = true;
    doc.totals.rates = {c("21"), c("10"), c("4")};
    for (int i = 0; i < 50; ++i)
        doc.lines.push_back({QStringLiteral("A%1").arg(i), 21.0, QStringLiteral("Pieza"), 1.0, c("10"), c("10"),
                             std::nullopt, c("10")});
    return doc;
}

// A fresh DATOS.MDB in dir, with the three rates.
QString freshDatos(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("DATOS.MDB"));
    zentrafix::createDatos(path);
    db::Database::open(path).execute(QStringLiteral("UPDATE CONFIGURACION SET IVA1 = 21, IVA2 = 10, IVA3 = 4"));
    return path;
}

// Saving a new 50-line invoice into DATOS.MDB.
void BM_SaveInvoiceOf50Lines(benchmark::State& state)
{
    QTemporaryDir dir;
    db::Database datos = db::Database::open(freshDatos(dir));
    zentrafix::EditedDocument doc = invoiceOf50Lines();
    qint64 key = 1;
    for (auto _ : state) {
        doc.key = key++;
        doc.number = doc.key;
        if (!zentrafix::storeNewDocument(datos, doc, QDate(2026, 1, 15)).isEmpty())
            state.SkipWithError("refused");
    }
}
BENCHMARK(BM_SaveInvoiceOf50Lines)->Unit(benchmark::kMillisecond);

// What the two copies of BM_SecondOfTwoSavesTogether share with the benchmark: the round
// begun (-1: stop), and how each copy's save of it went.
struct SeatsBoard {
    std::atomic<int> round{0};
    struct Seat {
        qint64 tookNs = 0;
        char refusal[200] = {}; // empty when stored
    } seats[2];
};

qint64 nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// One copy of the program: stores a new invoice of its own each round, as soon as the round
// begins (it watches the board, so that both copies start within microseconds), and says
// on its pipe when it is done.
[[noreturn]] void seat(const QString& path, SeatsBoard* board, int me, int doneFd)
{
    int status = 0;
    {
        std::optional<db::Database> datos;
        try {
            datos = db::Database::open(path);
        } catch (const db::Error&) {
            status = 1;
        }
        zentrafix::EditedDocument doc = invoiceOf50Lines();
        for (int round = 1; datos; ++round) {
            int begun = 0;
            while ((begun = board->round.load(std::memory_order_acquire)) >= 0 && begun < round)
                sched_yield();
            if (begun < 0)
                break;
            doc.key = doc.number = 2 * round + me;
            QString refusal;
            const qint64 start = nowNs();
            try {
                refusal = zentrafix::storeNewDocument(*datos, doc, QDate(2026, 1, 15));
            } catch (const db::Error& e) {
                refusal = e.message();
            }
            SeatsBoard::Seat& mine = board->seats[me];
            mine.tookNs = nowNs() - start;
            const QByteArray text = refusal.toUtf8().left(sizeof mine.refusal - 1);
            std::memcpy(mine.refusal, text.constData(), size_t(text.size()) + 1);
            const char done = 1;
            if (write(doneFd, &done, 1) != 1)
                break;
        }
    }
    _exit(status);
}

// Two copies of the program on one data file (processes of their own), each storing a new
// 50-line invoice, both starting the save at one moment: the second waits for the first's
// write. Each iteration is a round; its time is how much longer the slower save took than
// the quicker (the second's wait), and the counters give the median, 90th percentile and
// worst wait of the rounds. The copies' first saves, which read the tables' definitions, go
// untimed.
void BM_SecondOfTwoSavesTogether(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = freshDatos(dir);
    void* shared = mmap(nullptr, sizeof(SeatsBoard), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        state.SkipWithError("no shared memory");
        return;
    }
    auto* board = new (shared) SeatsBoard;
    int done[2][2];
    pid_t copies[2] = {-1, -1};
    for (int me = 0; me < 2; ++me) {
        if (pipe(done[me]) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        copies[me] = fork();
        if (copies[me] == 0) {
            close(done[me][0]);
            seat(path, board, me, done[me][1]);
        }
        close(done[me][1]);
    }
    int round = 0;
    QString failure;
    const auto play = [&] {
        board->round.store(++round, std::memory_order_release);
        for (int me = 0; me < 2; ++me) {
            char byte = 0;
            if (read(done[me][0], &byte, 1) != 1)
                failure = QStringLiteral("a copy ended");
            else if (board->seats[me].refusal[0])
                failure = QString::fromUtf8(board->seats[me].refusal);
        }
        return failure.isEmpty();
    };
    std::vector<double> waits;
    if (play()) {
        for (auto _ : state) {
            if (!play())
                break;
            const qint64 wait = std::abs(board->seats[0].tookNs - board->seats[1].tookNs);
            waits.push_back(double(wait) / 1e6);
            state.SetIterationTime(double(wait) / 1e9);
        }
    }
    board->round.store(-1, std::memory_order_release);
    for (int me = 0; me < 2; ++me) {
        close(done[me][0]);
        if (copies[me] > 0)
            waitpid(copies[me], nullptr, 0);
    }
    munmap(shared, sizeof(SeatsBoard));
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toUtf8().constData());
        return;
    }
    std::sort(waits.begin(), waits.end());
    const size_t n = waits.size();
    if (n == 0)
        return;
    state.counters["median_ms"] = n % 2 ? waits[n / 2] : (waits[n / 2 - 1] + waits[n / 2]) / 2;
    state.counters["p90_ms"] = waits[(9 * n + 9) / 10 - 1];
    state.counters["worst_ms"] = waits.back();
}
BENCHMARK(BM_SecondOfTwoSavesTogether)->Iterations(160)->UseManualTime()->Unit(benchmark::kMillisecond);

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
