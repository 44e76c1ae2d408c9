/*
 * Fuzzes GroupFile with 400 random data files drawn from a fixed seed: up to six whole records,
 * about one in four files with a tail of 1 to 1799 stray bytes. Names from a pool, including case
 * and blank variants, an empty name and non-ASCII ones, are written into some record name fields
 * so that lookups sometimes match. For each file, names, find and read are checked against one
 * another, then either a store or a remove is made and the result compared with the list taken
 * before.
 */
#include "pivola/group_file.h"
#include "pivola/tests/fixture.h"

#include <random>

using namespace pivola;

namespace {

// Reads the first count whole records straight from disk, to show that a write left everything in
// front of its target unchanged.
QByteArray firstRecords(const GroupFile& groups, int count)
{
    QFile f(groups.path());
    f.open(QIODevice::ReadOnly);
    return f.read(qint64(count) * kRecordSize);
}

} // namespace

// Random files, whole or cut short, with any byte anywhere: reading never fails or
// crashes, counts only whole records, and storing and deleting keep every other group.
TEST(GroupFileFuzz, RandomFilesReadAndChangeSafely)
{
    testing_support::TempHome home("pivola");
    forms::MessageScript messages;
    GroupFile groups(home.path());
    std::mt19937 random(20240611);
    const QStringList pool{"Oficina", "oficina", " Oficina", "Juegos de mesa", "Ña\"me'", "", "\t", "€uro"};

    // A fixed number of rounds, so that a slow or loaded machine runs the same cases.
    for (int round = 0; round < 400; ++round) {
        const int whole = std::uniform_int_distribution<int>(0, 6)(random);
        const int extra = std::uniform_int_distribution<int>(0, 3)(random) == 0
            ? std::uniform_int_distribution<int>(1, 1799)(random)
            : 0;
        QByteArray bytes(whole * kRecordSize + extra, '\0');
        for (char& b : bytes)
            b = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        // Some records get a name from the pool so that lookups hit.
        for (int n = 0; n < whole; ++n)
            if (random() % 2) {
                const QByteArray name
                    = encodeRecord(pivola_test::makeGroup(pool.at(random() % pool.size())))->left(kGroupNameWidth);
                bytes.replace(n * kRecordSize, kGroupNameWidth, name);
            }
        {
            QFile f(groups.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }

        QStringList before;
        ASSERT_TRUE(groups.names(before, nullptr));
        ASSERT_EQ(before.size(), whole);
        const QString sought = pool.at(random() % pool.size());
        int number = 0;
        ASSERT_TRUE(groups.find(sought, number, nullptr));
        // find numbers records from 1 and gives 0 when nothing matches, so it must equal the first
        // index in names plus one; duplicates resolve to the first.
        ASSERT_EQ(number, before.indexOf(sought) + 1);
        GrupoAplicaciones found;
        ASSERT_TRUE(groups.read(sought, found, nullptr));
        ASSERT_EQ(found.isBlank(), number == 0 || trimBlanks(sought).isEmpty());

        switch (random() % 2) {
        case 0: {
            GrupoAplicaciones g = pivola_test::makeGroup(sought, {{1 + int(random() % 10), "p", "/bin/p"}});
            QString error;
            const bool stored = groups.store(g, &error);
            ASSERT_TRUE(stored) << error.toStdString();
            QStringList after;
            ASSERT_TRUE(groups.names(after, nullptr));
            // The stored key is the name cut to the field width and trimmed; if it exists the list
            // is unchanged and the records before its first match are intact, otherwise it is
            // appended after the whole records.
            const QString key = trimBlanks(fitText(sought, kGroupNameWidth));
            const int at = before.indexOf(key);
            if (at >= 0) {
                ASSERT_EQ(after, before);
                ASSERT_EQ(firstRecords(groups, at), bytes.left(at * kRecordSize));
            } else {
                ASSERT_EQ(after, before + QStringList{key});
                ASSERT_EQ(firstRecords(groups, whole), bytes.left(whole * kRecordSize));
            }
            break;
        }
        case 1: {
            ASSERT_TRUE(groups.remove(sought, nullptr));
            QStringList after;
            ASSERT_TRUE(groups.names(after, nullptr));
            QStringList expected = before;
            // removeAll drops every duplicate, since remove deletes every record with the name.
            expected.removeAll(trimBlanks(sought));
            ASSERT_EQ(after, expected);
            break;
        }
        }
    }
}
