// Record sets opened as the programs open them, on a seeded table of numbers, dates and
// Spanish names, taking seeded steps: every read, count, position, bookmark, Find, Seek and
// change must agree with plain SQLite's answer for the same statement. Rows are also written
// elsewhere (by SQL, through another set, through a second connection to the file) while a
// set and a grid over another set are half read: neither may show a row twice or lose one.
// Every second case is built around a row found by Find, Seek or a bookmark before the set
// has read its place and then changed elsewhere, often with a row the set holds beside it,
// the combinations taken in turn; a combination the run did not meet with its row unplaced
// runs its next cases, a few at most, and the run must meet each. One case in sixteen is
// built so around a row of a Table set's first page, found before the set has read anything
// (every index, and none, by each finder), met and run more in the same way.
//
// By default a fixed seed runs a few hundred cases. A long run:
//   SUITE_DIFF_CASES=10000 SUITE_DIFF_ROWS=200000 build/bin/db_differential_tests
// takes a random seed (or SUITE_DIFF_SEED) and prints it; SUITE_DIFF_STEPS sets the most
// steps of a case and SUITE_DIFF_ONLY runs one case of the seed. A case that fails is
// shortened to the fewest steps that still fail, and printed.
#include "differential_run.h"

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <set>

using namespace difftest;

namespace {

struct Settings {
    quint64 seed = 20261214;
    int cases = 200;
    int rows = 9000; // past the largest page, so that sets are read from both ends
    int steps = 25;
    int only = -1;
    bool longRun = false;
};

std::optional<qint64> fromEnv(const char* name)
{
    const QByteArray v = qgetenv(name);
    if (v.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(std::string(name) + " is not a number: " + v.toStdString());
    return n;
}

Settings settings()
{
    Settings s;
    const auto cases = fromEnv("SUITE_DIFF_CASES");
    const auto rows = fromEnv("SUITE_DIFF_ROWS");
    const auto seed = fromEnv("SUITE_DIFF_SEED");
    const auto steps = fromEnv("SUITE_DIFF_STEPS");
    const auto only = fromEnv("SUITE_DIFF_ONLY");
    s.longRun = cases || rows;
    if (cases)
        s.cases = int(*cases);
    if (rows)
        s.rows = int(*rows);
    if (steps)
        s.steps = int(*steps);
    if (only)
        s.only = int(*only);
    if (seed)
        s.seed = quint64(*seed);
    else if (s.longRun)
        s.seed = std::random_device()() % 1000000000u;
    return s;
}

quint64 caseSeed(quint64 seed, int i)
{
    quint64 z = seed * 1000003u + quint64(i) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Every second case is built around a found row changed elsewhere, the combinations in turn;
// one in sixteen around such a row in a set that has read nothing.
constexpr int kFreshEvery = 16, kFreshAt = 6;

Case caseOf(const Settings& s, int i)
{
    const quint64 seed = caseSeed(s.seed, i);
    if (i % kFreshEvery == kFreshAt)
        return generateFresh(seed, s.rows, s.steps, i / kFreshEvery);
    return i % 2 ? generateFound(seed, s.rows, s.steps, i / 2) : generate(seed, s.rows, s.steps);
}

// The fewest steps that still fail: steps after the failing one go, then each other step
// in turn while the case fails without it.
std::vector<bool> shortest(Table& table, const Case& c, const Outcome& first)
{
    std::vector<bool> kept(c.steps.size(), true);
    for (size_t i = size_t(std::max(first.step, -1) + 1); i < kept.size(); ++i)
        kept[i] = false;
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = kept.size(); i-- > 0;) {
            if (!kept[i])
                continue;
            kept[i] = false;
            if (run(table, c, kept).failed)
                dropped = true;
            else
                kept[i] = true;
        }
    }
    return kept;
}

} // namespace

TEST(RecordsetDifferentialTest, EveryStepAgreesWithPlainSqlite)
{
    const Settings s = settings();
    std::cout << "seed " << s.seed << ", " << s.cases << " cases on " << s.rows << " rows, up to " << s.steps
              << " steps each" << std::endl;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Table table(dir.filePath("DIFF.MDB"), s.rows, s.seed);
    const auto started = std::chrono::steady_clock::now();
    int failures = 0;
    int unplaced = 0, placed = 0, open = 0;
    std::set<int> met;      // combinations met with a row the set had not placed
    std::set<int> metFresh; // fresh combinations met with the steps after the change
    const auto runCase = [&](int i) {
        const Case c = caseOf(s, i);
        const Outcome o = run(table, c);
        unplaced += o.unplaced, placed += o.placed, open += o.open;
        if (c.found >= 0 && o.unplaced)
            met.insert(c.found);
        if (c.fresh >= 0 && o.unplaced + o.placed > 0)
            metFresh.insert(c.fresh);
        if (o.failed) {
            ++failures;
            const std::vector<bool> kept = shortest(table, c, o);
            const Outcome again = run(table, c, kept);
            ADD_FAILURE() << "seed " << s.seed << ", case " << i << " (SUITE_DIFF_ONLY=" << i << "):\n"
                          << describe(c, kept).toStdString() << "\n  at step " << again.step + 1 << ": "
                          << (again.failed ? again.message : o.message).toStdString() << "\n  (first seen at step "
                          << o.step + 1 << ": " << o.message.toStdString() << ")";
        }
    };
    // SUITE_DIFF_ONLY runs its case whatever the number of cases.
    const int first = s.only >= 0 ? s.only : 0;
    const int end = s.only >= 0 ? s.only + 1 : s.cases;
    for (int i = first; i < end && failures < 20; ++i) {
        runCase(i);
        if (s.longRun && (i + 1) % 100 == 0)
            std::cout
                << (i + 1) << " cases, "
                << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()
                << " s" << std::endl;
    }
    // A combination the cases met only with its row placed (what the set has read is the
    // layer's to choose) runs its next cases, a few at most, until one meets it unplaced.
    const int combinations = int(foundCombinations().size());
    int more = 0;
    if (s.only < 0)
        for (int k = 0; k < combinations && failures < 20; ++k)
            for (int i = 2 * k + 1, tried = 0; !met.count(k) && tried < 4 && failures < 20; i += 2 * combinations)
                if (i >= end) {
                    runCase(i);
                    ++tried, ++more;
                }
    const int freshCombinations = int(difftest::freshCombinations().size());
    if (s.only < 0)
        for (int k = 0; k < freshCombinations && failures < 20; ++k)
            for (int i = kFreshEvery * k + kFreshAt, tried = 0; !metFresh.count(k) && tried < 4 && failures < 20;
                 i += kFreshEvery * freshCombinations)
                if (i >= end) {
                    runCase(i);
                    ++tried, ++more;
                }
    // Whether the set had placed a found row is the layer's to choose (what it has read): the
    // count shows what the run met.
    std::cout << "current rows changed elsewhere with steps before the walk: " << unplaced << " not placed, " << placed
              << " placed, " << open << " walked at once; rows found and changed not placed in " << met.size() << " of "
              << combinations << " combinations, rows found in a set that had read nothing in " << metFresh.size()
              << " of " << freshCombinations << " (cases run more for both: " << more << ")" << std::endl;
    if (s.only < 0 && failures == 0)
        for (int k = 0; k < combinations; ++k)
            EXPECT_TRUE(met.count(k)) << "never met not placed: a row "
                                      << describe(foundCombinations()[size_t(k)]).toStdString();
    if (s.only < 0 && failures == 0)
        for (int k = 0; k < freshCombinations; ++k)
            EXPECT_TRUE(metFresh.count(k)) << "never met with the steps after the change: a row "
                                           << describe(difftest::freshCombinations()[size_t(k)]).toStdString();
}
