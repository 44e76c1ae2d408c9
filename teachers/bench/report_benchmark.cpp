// The Report menu's counts over a large Teacher.mdb: 20 schedules of 20 classes, 12,000
// pupils, 40,000 exams and 1,200,000 grades (4 % "Abs.", 2 % "NEW"). The file is built once
// per run in a temporary folder (or kept in $TEACHERS_BENCH_FOLDER and reused from there).
// Run by hand: build-bench/bin/teachers_report_benchmark.
#include "teachers/core/report_counts.h"
#include "teachers/core/teacher_database.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// 20 x 20 = 400 classes, 400 x 30 = 12,000 pupils, 400 x 100 = 40,000 exams and 40,000 x 30 =
// 1,200,000 grades.
constexpr int kSchedules = 20;
constexpr int kClassesPerSchedule = 20;
constexpr int kPupilsPerClass = 30;
constexpr int kExamsPerClass = 100;

// Recursive common table expression giving a table n of rows i = 1..n; it is put in front of a
// SELECT that reads from n.
QString counting(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void fill(db::Database& d)
{
    // All five inserts run in one transaction, committed only at the end.
    db::Transaction tx(d);
    const int classes = kSchedules * kClassesPerSchedule;
    d.execute(QStringLiteral("INSERT INTO Schedule (IDsched, SchedName) ") + counting(kSchedules)
              + QStringLiteral("SELECT i, 'SCHEDULE ' || i FROM n"));
    d.execute(QStringLiteral("INSERT INTO Classes (IDClass, IDsched, ClassName, GradSys) ") + counting(classes)
              + QStringLiteral("SELECT i, (i - 1) / %1 + 1, 'CLASS ' || i, 1 FROM n").arg(kClassesPerSchedule));
    // Thirty pupils per class: pupil 31 gets class 30/30 + 1 = 2 and schedule (30/30)/20 + 1 = 1.
    d.execute(QStringLiteral("INSERT INTO Pupils (IDPupil, IDsched, IDClass, \"Last name\", \"First name\", TTT) ")
              + counting(classes * kPupilsPerClass)
              + QStringLiteral("SELECT i, ((i - 1) / %1) / %2 + 1, (i - 1) / %1 + 1, 'LAST ' || i, 'FIRST', "
                               "'LAST ' || i || ' FIRST' FROM n")
                    .arg(kPupilsPerClass)
                    .arg(kClassesPerSchedule));
    d.execute(QStringLiteral("INSERT INTO Exams (IDExam, IDClass, ExamName, Coeff) ")
              + counting(classes * kExamsPerClass)
              + QStringLiteral("SELECT i, (i - 1) / %1 + 1, 'EXAM ' || i, 1 FROM n").arg(kExamsPerClass));
    // Each exam graded for each pupil of its class.
    d.execute(QStringLiteral("INSERT INTO Grades (IDExam, IDPupil, Grade) ")
              + counting(classes * kExamsPerClass * kPupilsPerClass)
              + QStringLiteral("SELECT (i - 1) / %1 + 1, ((i - 1) / %1) / %2 * %1 + (i - 1) % %1 + 1, "
                               "CASE WHEN i % 50 IN (0, 1) THEN 'Abs.' WHEN i % 50 = 2 THEN 'NEW' "
                               "ELSE (i * 7 % 200) / 10.0 END FROM n")
                    .arg(kPupilsPerClass)
                    .arg(kExamsPerClass));
    tx.commit();
}

const QString& databasePath()
{
    // A static so that the temporary folder lives, and keeps the file, until the process ends.
    static QTemporaryDir temporary;
    // Worked out once per process; both benchmarks share the one path.
    static const QString path = [] {
        const QString kept = qEnvironmentVariable("TEACHERS_BENCH_FOLDER");
        const QString where = kept.isEmpty() ? temporary.path() : kept;
        QDir().mkpath(where);
        const QString file = QDir(where).filePath(QString::fromLatin1(teachers::kDatabaseName));
        const QString mark = QDir(where).filePath(QStringLiteral("filled"));
        // The "filled" mark is written only after fill() finishes, so a file left without a mark
        // is built again from the start.
        if (!QFile::exists(file) || !QFile::exists(mark)) {
            QFile::remove(file);
            teachers::ensureTeacherDatabase(file);
            db::Database d = db::Database::open(file);
            fill(d);
            QFile done(mark);
            // If the mark cannot be written, the next run builds the file again.
            if (!done.open(QIODevice::WriteOnly))
                std::fprintf(stderr, "cannot mark %s as filled\n", qPrintable(where));
        }
        return file;
    }();
    return path;
}

void BM_ReportAllSchedules(benchmark::State& state)
{
    db::Database d = db::Database::open(databasePath());
    teachers::ReportCounts counts;
    // The last result's grade count is reported as a counter of the run.
    for (auto _ : state)
        counts = teachers::countAllSchedules(d);
    state.counters["grades"] = double(counts.grades);
}
BENCHMARK(BM_ReportAllSchedules)->Unit(benchmark::kMillisecond);

void BM_ReportOneSchedule(benchmark::State& state)
{
    db::Database d = db::Database::open(databasePath());
    teachers::ReportCounts counts;
    int i = 0;
    // Cycles through schedules 1 to 20 in turn.
    for (auto _ : state)
        counts = teachers::countSchedule(d, 1 + i++ % kSchedules);
    state.counters["grades"] = double(counts.grades);
}
BENCHMARK(BM_ReportOneSchedule)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
