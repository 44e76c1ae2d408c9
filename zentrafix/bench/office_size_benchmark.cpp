// The windows of a real office's DATOS.MDB: 1,000,000 documents (70 % invoices, 25 %
// delivery notes, 5 % cash entries, about 136 a day up to today), 1,900,000 lines, 100,000
// clients, 100,000 tickets (2,000 still in the workshop) and 30,000 outstanding invoices.
// The database is built once per run in a temporary folder (or kept in
// $ZENTRAFIX_BENCH_FOLDER when set, and reused from there). Offscreen; run by hand:
// build/bin/zentrafix_office_size_benchmark. The counter "mb" is the growth of the
// process's resident memory over the benchmark.
#include "zentrafix/billing/document_store.h"
#include "zentrafix/core/program.h"
#include "zentrafix/ledger/cash_book.h"
#include "zentrafix/ledger/diariodecaja.h"
#include "zentrafix/ledger/extractoa.h"
#include "zentrafix/ledger/income_book.h"
#include "zentrafix/ledger/libro.h"
#include "zentrafix/ledger/pagoclientes.h"
#include "zentrafix/listings/lcliente.h"
#include "zentrafix/listings/lpendiente.h"
#include "zentrafix/listings/lreparado.h"
#include "zentrafix/masters/fclientes.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/workshop/entradas.h"
#include "zentrafix/workshop/salidas.h"

#include "platform/db/database.h"
#include "platform/forms/data_control.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using zentrafix::Program;

constexpr int kDocuments = 1000000;
// At 136 documents a day, 1,000,000 documents reach back 1,000,000 / 136 ≈ 7,353 days, a little
// over twenty years.
constexpr int kPerDay = 136;
constexpr int kClients = 100000;
constexpr int kTickets = 100000;

// Resident memory in megabytes.
double residentMb()
{
    // The second field of /proc/self/statm is the resident page count. If the file is missing or
    // unreadable, resident stays 0 and the result is 0 MB.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The rows 1..n of a recursive count, for INSERT ... SELECT.
QString counting(int n)
{
    // Yields the rows i = 1..n. Callers append "SELECT … FROM n", so one statement inserts n rows.
    // For example, counting(3) yields 1, 2 and 3.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

// The day of document i: the last ones are today's.
QString dayOf(const QString& i)
{
    // The arguments are all integers, so SQLite divides as integers. Document 1,000,000 lands on
    // today's midnight, 999,864 lands on yesterday (136 / 136 = 1), and document 1 lands 7,352
    // days back. The day never decreases as i grows, so document numbers follow the dates.
    return QStringLiteral("julianday('now', 'localtime', 'start of day') - (%1 - %2) / %3")
        .arg(kDocuments)
        .arg(i)
        .arg(kPerDay);
}

// Runs in one transaction. The PAGADAS insert selects from CABECERA, so it must come after
// CABECERA is filled.
void fill(db::Database& datos)
{
    db::Transaction tx(datos);
    // Every client number once, in no order, as a file filled over the years has them.
    datos.execute(QStringLiteral("INSERT INTO CLIENTES (CLIENTE, TELEFONOS, DNI, POBLACION) ") + counting(kClients)
                  + QStringLiteral("SELECT 'CLIENTE ' || substr('00000' || ((i * 7919) % %1 + 1), -6, 6), "
                                   "'9' || (i * 37 % 100000000), (i * 7 % 100000000) || 'X', 'POBLACION ' || (i % 500) "
                                   "FROM n")
                        .arg(kClients));
    // Kinds by (i + i / 100000) % 20: 0..13 invoices, 14..18 delivery notes, 19 cash
    // entries; each client's ten documents are of mixed kinds.
    const QString day = dayOf(QStringLiteral("i"));
    // Document i belongs to the same client as i + 100000, i + 200000 and so on, so each client
    // has ten documents. The shift i / 100000 moves the kind by one per block. For example, i = 5
    // is kind 5 and i = 100005 is kind 6. FACTURA is -1 for invoices. FRAREAL stays NULL for cash
    // entries, since the CASE has no ELSE. NETO, IIVA and TOTAL add up: i % 1000 = 3 gives 30000 +
    // 6300 = 36300. Cash entries instead get a signed TOTAL between -300,000 and 300,000.
    datos.execute(
        QStringLiteral("INSERT INTO CABECERA (FACTURA, NUMERO, FRAREAL, SERIE, FECHA, FECHAREAL, CLIENTE, CIF, NETO, "
                       "TIVA, IIVA, TOTAL, PORTES) ")
        + counting(kDocuments)
        + QStringLiteral(
              "SELECT CASE WHEN (i + i / 100000) % 20 < 14 THEN -1 ELSE 0 END, i, "
              "CASE WHEN (i + i / 100000) % 20 < 19 THEN i END, 0, strftime('%d/%m/%Y', %1), "
              "CAST(strftime('%Y%m%d', %1) AS INTEGER), "
              "CASE WHEN (i + i / 100000) % 20 < 19 "
              "THEN 'CLIENTE ' || substr('00000' || ((i * 7919) % %2 + 1), -6, 6) "
              "ELSE 'APUNTE ' || i END, 'B' || i, (i % 1000) * 10000, 21, (i % 1000) * 2100, "
              "CASE WHEN (i + i / 100000) % 20 < 19 THEN (i % 1000) * 12100 ELSE ((i % 7) - 3) * 100000 END, "
              "0 FROM n")
              .arg(day)
              .arg(kClients));
    // Two lines for every invoice and delivery note.
    datos.execute(
        QStringLiteral("INSERT INTO LINEA (NUMEROREAL, NUMERO, SERIE, FACTURA, CODIGO, IVA, DESCRIPCION, "
                       "CANTIDAD, PU, PT, DESCEUNTO, NETO) ")
        + counting(2 * kDocuments)
        + QStringLiteral("SELECT (i + 1) / 2, (i + 1) / 2, 0, 0, 'A' || (i % 5000), 21, 'PIEZA ' || (i % 5000), "
                         "1, 50000, 50000, 0, 50000 FROM n WHERE ((i + 1) / 2 + (i + 1) / 200000) % 20 < 19"));
    // About one ticket every 73 days' worth of documents; the last 2,000 still in.
    datos.execute(
        QStringLiteral("INSERT INTO ENTRADAS (NUMERO, NUMEROREAL, FECHA, FECHAREAL, CLIENTE, APARATO, "
                       "PRESUPUESTO, REPARADO, SALIDA, FACTURADO, PRESUPUESTADO) ")
        + counting(kTickets)
        + QStringLiteral("SELECT i, i, date(%1), CAST(strftime('%Y%m%d', %1) AS INTEGER), "
                         "'CLIENTE ' || substr('00000' || ((i * 7919) % %2 + 1), -6, 6), 'APARATO ' || (i % 977), "
                         "0, CASE WHEN i % 50 = 0 THEN 0 ELSE -1 END, CASE WHEN i % 50 = 0 THEN 0 ELSE -1 END, "
                         "0, 0 FROM n")
              .arg(dayOf(QStringLiteral("i * 10")))
              .arg(kClients));
    // Only rows with FACTURA -1, the invoices, qualify. Of those, the ones whose rowid is a
    // multiple of 23 are copied, capped at 30,000 rows.
    datos.execute(QStringLiteral("INSERT INTO PAGADAS (FACTURA, NUMERO, FRAREAL, SERIE, FECHA, FECHAREAL, CLIENTE, "
                                 "NETO, TIVA, IIVA, TOTAL) SELECT FACTURA, NUMERO, FRAREAL, SERIE, FECHA, FECHAREAL, "
                                 "CLIENTE, NETO, TIVA, IIVA, TOTAL FROM CABECERA WHERE FACTURA <> 0 AND rowid % 23 = 0 "
                                 "LIMIT 30000"));
    tx.commit();
}

// The static lambda runs once per process. A folder that already holds both DATOS.MDB and the
// "filled" mark is reused as it is. Otherwise, any old DATOS.MDB is removed and the file is
// rebuilt.
const QString& folder()
{
    // Static, so it lives until exit. It stays unused when ZENTRAFIX_BENCH_FOLDER is set.
    static QTemporaryDir temporary;
    static const QString path = [] {
        QString kept = qEnvironmentVariable("ZENTRAFIX_BENCH_FOLDER");
        const QString where = kept.isEmpty() ? temporary.path() : kept;
        QDir().mkpath(where);
        const bool built = QFile::exists(QDir(where).filePath(QStringLiteral("DATOS.MDB")))
            && QFile::exists(QDir(where).filePath(QStringLiteral("filled")));
        if (!built) {
            QFile::remove(QDir(where).filePath(QStringLiteral("DATOS.MDB")));
            Program& program = Program::instance();
            program.openData(where);
            fill(program.datos());
            // The file is closed after filling, so each benchmark's Office opens it itself.
            program.reset();
            // The mark is written only after fill returns, so an interrupted build leaves no mark
            // and the next run rebuilds. Opening the file for writing creates it empty, and the
            // QFile closes it when it goes out of scope.
            QFile mark(QDir(where).filePath(QStringLiteral("filled")));
            if (!mark.open(QIODevice::WriteOnly))
                std::fprintf(stderr, "cannot mark %s as filled\n", qPrintable(where));
        }
        return where;
    }();
    return path;
}

// The database opened for one benchmark, and the memory the benchmark added.
class Office {
public:
    // The baseline is read after openData, so "mb" counts only what the benchmark itself added on
    // top of the opened file.
    explicit Office(benchmark::State& state) : state_(state)
    {
        Program::instance().openData(folder());
        before_ = residentMb();
    }
    ~Office()
    {
        // The counter is read before Program::reset, so memory released by closing the file is not
        // subtracted. The reset leaves the next benchmark to start from a closed file.
        state_.counters["mb"] = residentMb() - before_;
        Program::instance().reset();
    }
    // Valid only while this Office is alive, because the destructor resets Program.
    db::Database& datos() { return Program::instance().datos(); }

private:
    benchmark::State& state_;
    double before_ = 0;
};

// Runs the events that showing and typing have posted, so their work falls inside the timing.
void settle() { QCoreApplication::processEvents(); }

// Six digits, matching fill. For example, 42 gives "CLIENTE 000042".
QString clientNumber(int n) { return QStringLiteral("CLIENTE %1").arg(n, 6, 10, QLatin1Char('0')); }

// A window opened and activated as the menu does.
template <class W>
void openAndClose()
{
    // The window is destroyed at the end of the scope, and that is its close.
    W window;
    window.show();
    window.Form_Activate();
    settle();
}

void pickAndClose(zentrafix::PickerId id)
{
    zentrafix::Picker picker(id);
    picker.show();
    settle();
}

void BM_ClientFileOpens(benchmark::State& state)
{
    Office office(state);
    for (auto _ : state) {
        zentrafix::FCLIENTES window;
        window.show();
        window.Form_Activate();
        settle();
        benchmark::DoNotOptimize(window.data()->recordset().absolutePosition());
    }
}
BENCHMARK(BM_ClientFileOpens)->Unit(benchmark::kMillisecond);

// A picker opened as its caller opens it.
void pickerOpens(benchmark::State& state, zentrafix::PickerId id)
{
    Office office(state);
    for (auto _ : state) {
        zentrafix::Picker picker(id);
        picker.show();
        settle();
        benchmark::DoNotOptimize(picker.listRecordset().absolutePosition());
    }
}
// The captured PickerId is passed to pickerOpens, and Name replaces the name the macro would
// generate.
BENCHMARK_CAPTURE(pickerOpens, client, zentrafix::PickerId::BUSCACLIENTES)
    ->Name("BM_ClientPickerOpens")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pickerOpens, invoice, zentrafix::PickerId::BUSCAFACTURAS)
    ->Name("BM_InvoiceFinderOpens")
    ->Unit(benchmark::kMillisecond);

// A client's whole name typed, then Enter: the client picker's list goes to that client; the
// invoice finder shows the client's documents.
void pickerNameEnter(benchmark::State& state, zentrafix::PickerId id)
{
    // The picker is opened once, before the loop. Each iteration types a different full client
    // number. 3371 shares no factor with 100000, so 1 + (i * 3371) % 100000 visits 1, 3372, 6743,
    // … without repeating for 100,000 iterations.
    Office office(state);
    zentrafix::Picker picker(id);
    picker.show();
    settle();
    int i = 0;
    for (auto _ : state) {
        picker.Text1->setText(clientNumber(1 + (i++ * 3371) % kClients));
        picker.Text1_KeyPress_Enter();
        settle();
    }
    state.counters["position"] = picker.listRecordset().absolutePosition();
    // Guarded with isOpen, since a picker may not have a document recordset open; in that case the
    // counter is 0.
    state.counters["documents"] = picker.documentRecordset().isOpen() ? picker.documentRecordset().recordCount() : 0;
}
BENCHMARK_CAPTURE(pickerNameEnter, client, zentrafix::PickerId::BUSCACLIENTES)
    ->Name("BM_ClientPickerNameEnter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pickerNameEnter, invoice, zentrafix::PickerId::BUSCAFACTURAS)
    ->Name("BM_InvoiceFinderClientEnter")
    ->Unit(benchmark::kMillisecond);

void BM_PendingTicketPickerOpens(benchmark::State& state)
{
    Office office(state);
    for (auto _ : state) {
        zentrafix::Picker picker(zentrafix::PickerId::BUSCASALIDAS);
        picker.show();
        settle();
        benchmark::DoNotOptimize(picker.listRecordset().recordCount());
    }
}
BENCHMARK(BM_PendingTicketPickerOpens)->Unit(benchmark::kMillisecond);

void BM_PendingWorkshopList(benchmark::State& state)
{
    Office office(state);
    int rows = 0;
    for (auto _ : state) {
        zentrafix::LPENDIENTE window;
        window.show();
        window.Form_Activate();
        settle();
        rows = window.HISTORIAL->recordset().recordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PendingWorkshopList)->Unit(benchmark::kMillisecond);

void BM_CashBookOpens(benchmark::State& state)
{
    Office office(state);
    int rows = 0;
    for (auto _ : state) {
        zentrafix::DIARIODECAJA window;
        window.show();
        window.Form_Activate();
        settle();
        rows = window.Data1->recordset().recordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CashBookOpens)->Unit(benchmark::kMillisecond);

void BM_CashBookAnotherDay(benchmark::State& state)
{
    Office office(state);
    zentrafix::DIARIODECAJA window;
    window.show();
    window.Form_Activate();
    settle();
    int i = 0, rows = 0;
    for (auto _ : state) {
        // 97 shares no factor with 5000, so the offsets -1 - (i * 97) % 5000 take 5,000 different
        // past days: yesterday, then 98 days back, and so on. All of them lie within the ~7,353
        // days the documents cover.
        const QDate day = QDate::currentDate().addDays(-1 - (i++ * 97) % 5000);
        window.numero[0]->setText(day.toString(QStringLiteral("dd/MM/yyyy")));
        // The typed date is acted on through CandySphere1_Click before the recordset is read.
        window.CandySphere1_Click();
        settle();
        rows = window.Data1->recordset().recordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CashBookAnotherDay)->Unit(benchmark::kMillisecond);

void BM_IncomeBookOpens(benchmark::State& state)
{
    Office office(state);
    for (auto _ : state) {
        zentrafix::LIBRO window;
        window.show();
        window.Form_Activate();
        settle();
        benchmark::DoNotOptimize(window.CABECERA->recordset().recordCount());
    }
}
BENCHMARK(BM_IncomeBookOpens)->Unit(benchmark::kMillisecond);

// The last full quarter.
std::pair<QDate, QDate> lastQuarter()
{
    // start is the first day of the current quarter. The quarter before runs from three months
    // earlier up to the day before start. In month 5, start is day 1 of month 4, giving months 1
    // to 3. In month 1, it gives October 1 to December 31 of the previous year.
    const QDate today = QDate::currentDate();
    const QDate start(today.year(), ((today.month() - 1) / 3) * 3 + 1, 1);
    return {start.addMonths(-3), start.addDays(-1)};
}

// The period typed into the book and listed.
void listPeriod(zentrafix::LIBRO& window, const QDate& first, const QDate& last)
{
    window.numero[0]->setText(first.toString(QStringLiteral("dd/MM/yyyy")));
    window.numero[1]->setText(last.toString(QStringLiteral("dd/MM/yyyy")));
    window.genera();
    settle();
}

// The session of a user before the step a row times: the file open, then each window over
// the large tables opened in the menu's order and closed. The steps the other rows time
// alone here come after what those windows took from the heap and gave back.
void openEachWindow()
{
    // Each window is opened, activated and destroyed in turn, so the heap is left as a user's
    // session would leave it.
    openAndClose<zentrafix::FCLIENTES>();
    pickAndClose(zentrafix::PickerId::BUSCACLIENTES);
    pickAndClose(zentrafix::PickerId::BUSCAFACTURAS);
    pickAndClose(zentrafix::PickerId::BUSCASALIDAS);
    openAndClose<zentrafix::ENTRADAS>();
    openAndClose<zentrafix::SALIDAS>();
    openAndClose<zentrafix::LPENDIENTE>();
    openAndClose<zentrafix::Lreparado>();
    openAndClose<zentrafix::LCLIENTE>();
    openAndClose<zentrafix::DIARIODECAJA>();
    openAndClose<zentrafix::PAGOCLIENTES>();
    openAndClose<zentrafix::EXTRACTOA>();
    {
        zentrafix::LIBRO book;
        book.show();
        book.Form_Activate();
        const auto [first, last] = lastQuarter();
        listPeriod(book, first, last);
    }
}

// The book of one quarter, typed in and listed.
void incomeBookQuarter(benchmark::State& state, const QDate& first, const QDate& last)
{
    // The window is opened once, before the loop. The same period is then listed over and over, so
    // from the second iteration on, SQLite's cache already holds its pages.
    Office office(state);
    zentrafix::LIBRO window;
    window.show();
    window.Form_Activate();
    settle();
    int rows = 0;
    for (auto _ : state) {
        listPeriod(window, first, last);
        rows = window.CABECERA->recordset().recordCount();
    }
    state.counters["rows"] = rows;
}

void BM_IncomeBookQuarter(benchmark::State& state)
{
    const auto [first, last] = lastQuarter();
    incomeBookQuarter(state, first, last);
}
BENCHMARK(BM_IncomeBookQuarter)->Unit(benchmark::kMillisecond);

// A past quarter among the years the file holds: its documents lie in the middle of the
// numbers' order.
void BM_IncomeBookMiddleQuarter(benchmark::State& state)
{
    // Document numbers rise with their dates, so a quarter several years back falls among numbers
    // near the middle of 1 to 1,000,000. A quarter N days back lies near 1,000,000 - 136 N.
    incomeBookQuarter(state, QDate(2020, 1, 1), QDate(2020, 3, 31));
}
BENCHMARK(BM_IncomeBookMiddleQuarter)->Unit(benchmark::kMillisecond);

// The quarter asked first after the file opens, SQLite's cache of it empty: the file is
// opened again and the book's window opened (not timed) before each ask.
void BM_IncomeBookQuarterFirstAsk(benchmark::State& state)
{
    Office office(state);
    const auto [first, last] = lastQuarter();
    std::optional<zentrafix::LIBRO> window;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The old window is destroyed before Program::reset, so no window is left over the data
        // being closed. Only listPeriod below is timed.
        window.reset();
        Program::instance().reset();
        Program::instance().openData(folder());
        window.emplace();
        window->show();
        window->Form_Activate();
        settle();
        state.ResumeTiming();
        listPeriod(*window, first, last);
        rows = window->CABECERA->recordset().recordCount();
    }
    // Destroyed here, before the Office destructor resets Program.
    window.reset();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_IncomeBookQuarterFirstAsk)->Unit(benchmark::kMillisecond);

// The rows the book prints for a period already listed.
void incomeBookPrintoutRows(benchmark::State& state, const QDate& first, const QDate& last, bool session)
{
    Office office(state);
    if (session)
        openEachWindow();
    zentrafix::LIBRO window;
    window.show();
    window.Form_Activate();
    // The period is listed once, before the loop, so only printedRows is timed.
    listPeriod(window, first, last);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = window.printedRows().size();
    state.counters["rows"] = double(rows);
}

void BM_IncomeBookPrintoutRows(benchmark::State& state)
{
    const auto [first, last] = lastQuarter();
    incomeBookPrintoutRows(state, first, last, false);
}
BENCHMARK(BM_IncomeBookPrintoutRows)->Unit(benchmark::kMillisecond);

// The first quarter of 2020, after the session's other windows.
void BM_SessionIncomeBookPrintoutRows(benchmark::State& state)
{
    incomeBookPrintoutRows(state, QDate(2020, 1, 1), QDate(2020, 3, 31), true);
}
BENCHMARK(BM_SessionIncomeBookPrintoutRows)->Unit(benchmark::kMillisecond);

void BM_SessionInvoiceFinderOpens(benchmark::State& state)
{
    Office office(state);
    openEachWindow();
    for (auto _ : state) {
        zentrafix::Picker picker(zentrafix::PickerId::BUSCAFACTURAS);
        picker.show();
        settle();
        benchmark::DoNotOptimize(picker.listRecordset().absolutePosition());
    }
}
BENCHMARK(BM_SessionInvoiceFinderOpens)->Unit(benchmark::kMillisecond);

void BM_DeliveryNotesForSummary(benchmark::State& state)
{
    Office office(state);
    const QDate today = QDate::currentDate();
    int i = 0;
    std::size_t notes = 0;
    for (auto _ : state) {
        // Going back twenty years covers nearly all documents, since they span a little over
        // twenty years. The client rotates with the same stride of 3371 used in pickerNameEnter.
        notes = zentrafix::deliveryNotesForSummary(office.datos(), clientNumber(1 + (i++ * 3371) % kClients),
                                                   today.addYears(-20), today, {}, {})
                    .size();
    }
    state.counters["notes"] = double(notes);
}
BENCHMARK(BM_DeliveryNotesForSummary)->Unit(benchmark::kMillisecond);

void BM_StoreOneCashEntry(benchmark::State& state)
{
    Office office(state);
    const zentrafix::CashBook book(office.datos());
    int i = 0;
    for (auto _ : state) {
        zentrafix::CashEntry entry;
        // Numbers start past kDocuments (1,000,001, 1,000,002, …) so they stay above every number
        // fill assigned. store returns an empty string when the entry is accepted; any other text
        // is reported as the benchmark's error.
        entry.number = kDocuments + ++i;
        entry.date = QDate::currentDate();
        entry.concepto = QStringLiteral("APUNTE DE PRUEBA");
        entry.income = QStringLiteral("12,50");
        const QString refusal = book.store(entry);
        if (!refusal.isEmpty())
            state.SkipWithError(qPrintable(refusal));
    }
}
BENCHMARK(BM_StoreOneCashEntry)->Unit(benchmark::kMillisecond);

void BM_ClientSearchKeystrokeNoMatch(benchmark::State& state)
{
    Office office(state);
    zentrafix::FCLIENTES window;
    window.show();
    window.Form_Activate();
    settle();
    // No client starts with "Z", because every name begins with "CLIENTE ", so each of these
    // prefixes matches nothing.
    const QStringList typed = {QStringLiteral("ZZ"), QStringLiteral("ZZZ"), QStringLiteral("ZZZQ")};
    int i = 0;
    for (auto _ : state) {
        window.Text8->setText(typed.at(i++ % typed.size()));
        settle();
        benchmark::DoNotOptimize(window.data()->recordset().recordCount());
    }
}
BENCHMARK(BM_ClientSearchKeystrokeNoMatch)->Unit(benchmark::kMillisecond);

void BM_ClientSearchKeystroke(benchmark::State& state)
{
    Office office(state);
    zentrafix::FCLIENTES window;
    window.show();
    window.Form_Activate();
    settle();
    // The prefixes grow one character at a time. The last one, "CLIENTE 0527", matches the 100
    // clients from 052700 to 052799.
    const QStringList typed = {QStringLiteral("C"), QStringLiteral("CLIENTE 0"), QStringLiteral("CLIENTE 05"),
                               QStringLiteral("CLIENTE 052"), QStringLiteral("CLIENTE 0527")};
    int i = 0;
    for (auto _ : state) {
        window.Text8->setText(typed.at(i++ % typed.size()));
        settle();
        benchmark::DoNotOptimize(window.data()->recordset().absolutePosition());
    }
}
BENCHMARK(BM_ClientSearchKeystroke)->Unit(benchmark::kMillisecond);

// The other windows over the large tables, opened and activated as the menu does.
template <class W>
void opens(benchmark::State& state)
{
    Office office(state);
    for (auto _ : state)
        openAndClose<W>();
}
BENCHMARK(opens<zentrafix::Lreparado>)->Name("BM_RepairedListOpens")->Unit(benchmark::kMillisecond);
BENCHMARK(opens<zentrafix::LCLIENTE>)->Name("BM_ClientListOpens")->Unit(benchmark::kMillisecond);
BENCHMARK(opens<zentrafix::PAGOCLIENTES>)->Name("BM_CollectionsOpen")->Unit(benchmark::kMillisecond);
BENCHMARK(opens<zentrafix::EXTRACTOA>)->Name("BM_UnpaidExtractOpens")->Unit(benchmark::kMillisecond);
BENCHMARK(opens<zentrafix::ENTRADAS>)->Name("BM_IntakeOpens")->Unit(benchmark::kMillisecond);
BENCHMARK(opens<zentrafix::SALIDAS>)->Name("BM_ReleaseOpens")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds or finds the database after the benchmark flags are read but before any benchmark
    // runs, so no timing includes building it.
    folder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
