// Two copies of the program store invoices at one moment, each a process of its own with its
// own connection. A save reads before it writes, in one transaction: the copy that meets the
// other's save waits for it, and both are stored.
//
//   SUITE_SAVES_ROUNDS  saves started together by each copy, of each kind (20)
#include "document_store_fixture.h"
#include "two_seats_support.h"

#include "platform/testing/child_process.h"
#include "platform/testing/environment.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>

using namespace store_test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::chrono::milliseconds kBusyTimeout(3000); // the layer's

class TwoSavesTest : public StoreTest {
protected:
    // How a copy's save of a round went.
    struct Save {
        QString outcome; // empty when stored, else the refusal or the failure
        int failure = 0; // the db::Error's number
        std::chrono::milliseconds took{0};
    };

    // Two copies each run save(copy, round) for every round, both starting each round at one
    // moment (each tells the other it is there, and goes once the other has said so); what
    // each save gave, by copy and round.
    std::vector<std::vector<Save>> together(const std::function<QString(db::Database&, int, int)>& save)
    {
        const QString path = datos.path();
        const int n = std::max(1, testing_support::fromEnvironment("SUITE_SAVES_ROUNDS", 20));
        seats_test::Pipe ready[2] = {seats_test::makePipe(), seats_test::makePipe()};
        const auto copy = [&](int me) {
            return [&, me]() -> QByteArray {
                QByteArray report;
                try {
                    db::Database mine = db::Database::open(path);
                    for (int round = 0; round < n; ++round) {
                        seats_test::writeLine(ready[me].writeEnd, QByteArray::number(round));
                        if (seats_test::readLine(ready[1 - me].readEnd, 30000) != QByteArray::number(round))
                            return report + "the other copy did not come";
                        const Clock::time_point start = Clock::now();
                        QString outcome;
                        int failure = 0;
                        try {
                            outcome = save(mine, me, round);
                        } catch (const db::Error& e) {
                            outcome = e.message();
                            failure = e.number();
                        }
                        report += QByteArray::number(failure) + ' '
                            + QByteArray::number((Clock::now() - start) / std::chrono::milliseconds(1)) + ' '
                            + outcome.toUtf8().replace('\n', ' ') + '\n';
                    }
                } catch (const db::Error& e) {
                    report += "opening: " + e.message().toUtf8();
                }
                return report;
            };
        };
        testing_support::ChildLimits limits;
        limits.deadline = std::chrono::seconds(30 + n);
        const auto results = testing_support::runInChildren({copy(0), copy(1)}, limits);
        for (seats_test::Pipe& p : ready)
            seats_test::closePipe(p);
        std::vector<std::vector<Save>> saves(2);
        for (int me = 0; me < 2; ++me) {
            const QList<QByteArray> lines = results[size_t(me)].report.split('\n');
            for (int round = 0; round < n; ++round) {
                const QByteArray line = round < lines.size() ? lines[round] : QByteArray();
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() < 3) {
                    saves[size_t(me)].push_back({QStringLiteral("no report: ") + QString::fromUtf8(line), -1, {}});
                    continue;
                }
                saves[size_t(me)].push_back({QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2)),
                                             parts[0].toInt(), std::chrono::milliseconds(parts[1].toInt())});
            }
        }
        return saves;
    }

    // Every save stored; a save refused as the file was held only when the other copy's save
    // of the round held it past the busy timeout.
    static void expectAllStored(const std::vector<std::vector<Save>>& saves)
    {
        std::chrono::milliseconds longest{0};
        for (int me = 0; me < 2; ++me)
            for (size_t round = 0; round < saves[size_t(me)].size(); ++round) {
                const Save& s = saves[size_t(me)][round];
                longest = std::max(longest, s.took);
                const Save& other = saves[size_t(1 - me)][round];
                if (s.failure == db::RecordLocked && other.took > kBusyTimeout)
                    continue;
                EXPECT_EQ(s.outcome, QString()) << "copy " << me << ", round " << round << ", after " << s.took.count()
                                                << " ms; the other's save took " << other.took.count() << " ms";
            }
        std::cout << saves[0].size() << " rounds; the longest save took " << longest.count() << " ms\n";
    }
};

} // namespace

// Each copy stores new invoices of its own, numbered apart, the two at one moment.
TEST_F(TwoSavesTest, NewInvoicesStoredTogetherAreBothStored)
{
    datos.execute(QStringLiteral("UPDATE ARTICULOS SET EXISTENCIAS = 1000"));
    const EditedDocument base = invoice();
    const auto save = [&](db::Database& mine, int me, int round) {
        EditedDocument doc = base;
        doc.key = 100 + 2 * round + me;
        doc.number = 100 + 2 * round + me;
        doc.ticketKey = 0;
        return zentrafix::storeNewDocument(mine, doc, kToday);
    };
    const auto saves = together(save);
    expectAllStored(saves);
    const int n = int(saves[0].size());
    EXPECT_EQ(count("CABECERA"), 2 * n);
    EXPECT_EQ(count("LINEA"), 4 * n);
    EXPECT_EQ(count("APUNTES"), 2 * n);
    EXPECT_EQ(config("N_FRA"), 100 + 2 * n);
    EXPECT_EQ(config("NUMEROREAL"), 100 + 2 * n);
    EXPECT_EQ(stock(), 1000.0 - 2 * 2 * n);
}

// Both copies store one found invoice again, each with lines of its own, at one moment: each
// save is stored whole, one after the other, so the invoice holds the lines of one of them,
// and the stock has moved by the difference of each save.
TEST_F(TwoSavesTest, OneInvoiceStoredAgainTogetherIsStoredWholeByEach)
{
    ASSERT_EQ(zentrafix::storeNewDocument(datos, invoice(), kToday), QString());
    EditedDocument found = invoice();
    const auto linesOf = [](int me, int round) {
        EditedLine line = motor();
        line.CANTIDAD = double(2 * round + me + 1);
        line.PT = line.NETO = c("50") * double(2 * round + me + 1);
        return std::vector<EditedLine>{line, labour()};
    };
    const auto save = [&](db::Database& mine, int me, int round) {
        EditedDocument doc = found;
        doc.lines = linesOf(me, round);
        return zentrafix::storeFoundDocument(mine, doc, kToday);
    };
    const auto saves = together(save);
    expectAllStored(saves);
    db::Recordset lines = datos.openRecordset(QStringLiteral("LINEA"), db::eq(QStringLiteral("NUMEROREAL"), 40));
    ASSERT_EQ(lines.recordCount(), 2);
    lines.moveFirst();
    const double motors = lines.value(QStringLiteral("CANTIDAD")).toDouble();
    const int last = int(saves[0].size()) - 1;
    EXPECT_TRUE(motors == 2 * last + 1 || motors == 2 * last + 2) << motors;
    EXPECT_EQ(money(only("CABECERA").value(QStringLiteral("NETO"))), c("50") * motors);
    EXPECT_EQ(stock(), 10.0 - motors);
}
