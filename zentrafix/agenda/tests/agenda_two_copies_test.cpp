#include "zentrafix/agenda/agenda.h"

#include "platform/forms/messages.h"
#include "platform/testing/child_process.h"
#include "platform/testing/shared_count.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

using namespace zentrafix;

// Two copies of the program on one data folder, each with the agenda open on the same day.
// Each window is made before the copies part, as a second process that starts then.
namespace {

const QDate kDay(2001, 3, 15);

void insertNote(agenda& w, const QString& hour, const QString& note)
{
    w.Combo2->setEditText(hour);
    w.Text1->setPlainText(note);
    w.Inserta->click();
}

void deleteNote(agenda& w, const QString& item)
{
    const QList<QListWidgetItem*> found = w.List1->findItems(item, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    w.List1_Click(w.List1->row(found.front()));
    w.Borra->click();
}

QStringList listed(const agenda& w)
{
    QStringList items;
    for (int i = 0; i < w.List1->count(); ++i)
        items << w.List1->item(i)->text();
    return items;
}

QStringList stored(const QString& folder)
{
    AgendaDay day(folder);
    day.load(kDay);
    return day.items();
}

} // namespace

// The copies take turns: each waits for the other's step before its own.
class Turns {
public:
    // Waits until the turn numbered n comes, or for ten seconds at most.
    bool waitFor(int n) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (*turn_ < n) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void pass() const { ++*turn_; }

private:
    testing_support::SharedCount turn_;
};

TEST(AgendaTwoCopies, EachCopyChangesOnlyWhatItDid)
{
    QTemporaryDir dir;
    AgendaDay before(dir.path());
    before.load(kDay);
    before.insert(QStringLiteral("08:00"), QStringLiteral("NOTA X"));
    ASSERT_EQ(before.save(), QString());

    forms::MessageScript messages;
    agenda a(nullptr, kDay, dir.path());
    agenda b(nullptr, kDay, dir.path());
    Turns turns;
    // What a copy saw at each of its steps: its list, then the day's file.
    const auto seen = [&](const agenda& w) {
        return listed(w).join(u'|') + QStringLiteral(" / ") + stored(dir.path()).join(u'|') + u'\n';
    };
    const auto copyA = [&] {
        QString report;
        insertNote(a, QStringLiteral("09:00"), QStringLiteral("NOTA A1"));
        report += seen(a);
        turns.pass();
        if (!turns.waitFor(2))
            return QByteArray("B did not insert");
        // A deletes its own note and X, both of which B still lists.
        deleteNote(a, QStringLiteral("09:00-NOTA A1"));
        report += seen(a);
        deleteNote(a, QStringLiteral("08:00-NOTA X"));
        report += seen(a);
        turns.pass();
        return (report + QString::number(messages.shown().size())).toUtf8();
    };
    const auto copyB = [&] {
        QString report;
        if (!turns.waitFor(1))
            return QByteArray("A did not insert");
        // B inserts while A's note is in the file but not in B's list.
        insertNote(b, QStringLiteral("10:00"), QStringLiteral("NOTA B1"));
        report += seen(b);
        turns.pass();
        if (!turns.waitFor(3))
            return QByteArray("A did not delete");
        insertNote(b, QStringLiteral("11:00"), QStringLiteral("NOTA B2"));
        report += seen(b);
        return (report + QString::number(messages.shown().size())).toUtf8();
    };
    const auto results = testing_support::runInChildren({copyA, copyB}, {});
    EXPECT_EQ(results[0].report.toStdString(),
              "08:00-NOTA X|09:00-NOTA A1 / 08:00-NOTA X|09:00-NOTA A1\n"
              "08:00-NOTA X|10:00-NOTA B1 / 08:00-NOTA X|10:00-NOTA B1\n"
              "10:00-NOTA B1 / 10:00-NOTA B1\n"
              "0");
    EXPECT_EQ(results[1].report.toStdString(),
              "08:00-NOTA X|09:00-NOTA A1|10:00-NOTA B1 / 08:00-NOTA X|09:00-NOTA A1|10:00-NOTA B1\n"
              "10:00-NOTA B1|11:00-NOTA B2 / 10:00-NOTA B1|11:00-NOTA B2\n"
              "0");
    EXPECT_EQ(stored(dir.path()), QStringList({"10:00-NOTA B1", "11:00-NOTA B2"}));
}

TEST(AgendaTwoCopies, NotesInsertedByBothAtOnceAreAllKept)
{
    constexpr int kNotes = 40;
    QTemporaryDir dir;
    forms::MessageScript messages;
    agenda a(nullptr, kDay, dir.path());
    agenda b(nullptr, kDay, dir.path());
    const auto inserting = [&](agenda& w, const QString& copy) {
        return [&, copy] {
            for (int n = 0; n < kNotes; ++n)
                insertNote(w, QStringLiteral("12:00"),
                           QStringLiteral("NOTA %1%2").arg(copy).arg(n, 2, 10, QChar(u'0')));
            return QByteArray::number(qsizetype(messages.shown().size()));
        };
    };
    const auto results
        = testing_support::runInChildren({inserting(a, QStringLiteral("A")), inserting(b, QStringLiteral("B"))}, {});
    for (const auto& r : results)
        EXPECT_TRUE(r.exited && r.report == "0") << r.report.toStdString();
    const QStringList notes = stored(dir.path());
    EXPECT_EQ(notes.size(), 2 * kNotes);
    for (const QString& copy : {QStringLiteral("A"), QStringLiteral("B")}) {
        for (int n = 0; n < kNotes; ++n) {
            const QString item = QStringLiteral("12:00-NOTA %1%2").arg(copy).arg(n, 2, 10, QChar(u'0'));
            EXPECT_TRUE(notes.contains(item)) << item.toStdString();
        }
    }
}
