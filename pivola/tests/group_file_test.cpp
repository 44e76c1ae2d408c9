/*
 * Exercises GroupFile, which keeps groups as 1800-byte records in pivola.dat, through names, find,
 * read, store and remove in a fresh home folder per test. The fixture helpers turn a failed call
 * into a test failure carrying the error text. The tests cover trimmed exact-match lookup,
 * rewriting in place versus appending, duplicates, missing and empty files, a partial record at
 * the end and the question about dropping it, the record limit, failed writes that leave the file
 * as it was, and two child processes changing the file at once.
 */
#include "pivola/group_file.h"
#include "pivola/tests/fixture.h"
#include "platform/testing/child_process.h"
#include "platform/testing/shared_count.h"

#include <QFileInfo>
#include <functional>
#include <unistd.h>

using namespace pivola;
using pivola_test::makeGroup;

namespace {

class GroupFileTest : public pivola_test::PivolaTest {
protected:
    GroupFile groups{home.path()};

    void store(const GrupoAplicaciones& g)
    {
        QString error;
        // ASSERT inside this void helper ends only the helper; the calling test goes on.
        ASSERT_TRUE(groups.store(g, &error)) << error.toStdString();
    }

    QStringList names()
    {
        QStringList out;
        QString error;
        EXPECT_TRUE(groups.names(out, &error)) << error.toStdString();
        return out;
    }

    int find(const QString& name)
    {
        // Starting at -1 makes a call that never sets the number fail against any expected 0 or
        // record number.
        int n = -1;
        EXPECT_TRUE(groups.find(name, n, nullptr));
        return n;
    }

    GrupoAplicaciones read(const QString& name)
    {
        GrupoAplicaciones g;
        EXPECT_TRUE(groups.read(name, g, nullptr));
        return g;
    }

    qint64 size() const { return QFileInfo(groups.path()).size(); }
};

} // namespace

TEST_F(GroupFileTest, NamesAreFoundExactlyAfterTrimmingTheStoredOne)
{
    store(makeGroup("Oficina"));
    store(makeGroup("   Juegos"));
    struct Case {
        const char* sought;
        int record;
    } cases[]
        = {{"Oficina", 1}, {"oficina", 0}, {"Oficina ", 0}, {" Oficina", 0}, {"Juegos", 2}, {"   Juegos", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(find(c.sought), c.record) << c.sought;
    EXPECT_EQ(names(), (QStringList{"Oficina", "Juegos"}));
    // The name is stored as typed, leading blanks and all.
    EXPECT_EQ(readBytes(groups.path()).mid(1800, 9), QByteArray("   Juegos"));
    // read gives back the trimmed name fitted to the 40-character field.
    EXPECT_EQ(read("Juegos").Nombre, fitText("Juegos", 40));
}

TEST_F(GroupFileTest, StoringRewritesInPlaceOrAppendsAndReadTrimsEveryField)
{
    for (const char* n : {"A", "B", "C", "D", "E"})
        store(makeGroup(n, {{1, "uno", "/x/uno"}}));
    ASSERT_EQ(size(), 5 * 1800);
    // "  C  " trims to C, so record 3 is rewritten in place and the size stays at five records;
    // row 1 reads as unused since only row 2 is filled, and every field comes back trimmed and
    // refitted.
    store(makeGroup("  C  ", {{2, "  dos", "  /x/dos  ", 1}}));
    EXPECT_EQ(size(), 5 * 1800);
    EXPECT_EQ(names(), (QStringList{"A", "B", "C", "D", "E"}));
    const GrupoAplicaciones c = read("C");
    EXPECT_TRUE(c.Aplicaciones[0].unused());
    EXPECT_EQ(c.Aplicaciones[1].Nombre, fitText("dos", 25));
    EXPECT_EQ(c.Aplicaciones[1].Ruta, fitText("/x/dos", 150));
    EXPECT_EQ(c.Aplicaciones[1].Minimizado, 1);

    store(makeGroup("F"));
    EXPECT_EQ(size(), 6 * 1800);
    // A new name is appended and numbered after the existing five.
    EXPECT_EQ(find("F"), 6);
}

TEST_F(GroupFileTest, DuplicatesUseTheFirstAndDeletionDropsThemAll)
{
    writeBytes(groups.path(),
               *encodeRecord(makeGroup("Uno")) + *encodeRecord(makeGroup("Dos", {{1, "a", "/primero"}}))
                   + *encodeRecord(makeGroup("Tres")) + *encodeRecord(makeGroup(" Dos", {{1, "b", "/segundo"}})));
    EXPECT_EQ(names(), (QStringList{"Uno", "Dos", "Tres", "Dos"}));
    // " Dos" also trims to Dos; find and read take the first, record 2, and store rewrites only
    // that one, so record 4 still holds /segundo.
    EXPECT_EQ(find("Dos"), 2);
    EXPECT_EQ(trimBlanks(read("Dos").Aplicaciones[0].Ruta), "/primero");
    store(makeGroup("Dos", {{1, "c", "/nuevo"}}));
    EXPECT_EQ(size(), 4 * 1800);
    EXPECT_EQ(trimBlanks(decodeRecord(readBytes(groups.path()).mid(3 * 1800)).Aplicaciones[0].Ruta), "/segundo");

    // Unlike find, remove trims the sought name; it drops every matching record and leaves no work
    // file behind.
    ASSERT_TRUE(groups.remove(" Dos ", nullptr));
    EXPECT_EQ(names(), (QStringList{"Uno", "Tres"}));
    EXPECT_FALSE(QFileInfo::exists(groups.workPath()));
}

TEST_F(GroupFileTest, DeletingTheSecondOfFourRenumbersTheRest)
{
    for (const char* n : {"A", "B", "C", "D"})
        store(makeGroup(n));
    const QByteArray before = readBytes(groups.path());
    ASSERT_TRUE(groups.remove("B", nullptr));
    // Records after the removed one move down by a whole record, so C becomes 2 and D becomes 3.
    EXPECT_EQ(readBytes(groups.path()), before.left(1800) + before.mid(3600));
    EXPECT_EQ(find("C"), 2);
    EXPECT_EQ(find("D"), 3);
}

TEST_F(GroupFileTest, MissingAndEmptyFiles)
{
    EXPECT_FALSE(groups.exists());
    EXPECT_EQ(find("x"), 0);
    EXPECT_TRUE(read("x").isBlank());
    EXPECT_FALSE(groups.exists()); // reading creates nothing
    // remove on a missing file succeeds and leaves an empty file, though reading a missing file
    // created nothing.
    ASSERT_TRUE(groups.remove("x", nullptr));
    EXPECT_TRUE(groups.exists());
    EXPECT_EQ(size(), 0);
    EXPECT_TRUE(names().isEmpty());
    store(makeGroup("Primero"));
    EXPECT_EQ(size(), 1800);
}

TEST_F(GroupFileTest, APartialRecordAtTheEndIsNoGroupAndIsReplacedByTheNextNewOne)
{
    const QByteArray one = *encodeRecord(makeGroup("Uno"));
    // One whole record plus a 13-byte tail, which names and find ignore.
    writeBytes(groups.path(), one + QByteArray("Cortado      "));
    EXPECT_EQ(names(), QStringList{"Uno"});
    EXPECT_EQ(find("Cortado"), 0);
    // Rewriting an existing record keeps the tail; adding a new group writes over it, so the file
    // ends at exactly two records.
    store(makeGroup("Uno", {{1, "a", "/a"}}));
    EXPECT_EQ(size(), 1800 + 13);
    store(makeGroup("Dos"));
    EXPECT_EQ(size(), 2 * 1800);
    EXPECT_EQ(names(), (QStringList{"Uno", "Dos"}));
}

// Stray bytes after the last whole record are reported with every read, and a write that
// would drop them asks first and leaves the file as it is when the answer is no.
TEST_F(GroupFileTest, ACutFileIsReportedAndKeptUnlessItsStrayBytesMayGo)
{
    using Check = GroupFile::DiscardCheck;
    const struct {
        const char* what;
        std::function<bool(QString*, const Check&)> write;
        bool inPlace;
    } writes[] = {
        {"delete", [&](QString* e, const Check& c) { return groups.remove("Juegos", e, c); }, false},
        {"new group", [&](QString* e, const Check& c) { return groups.store(makeGroup("Nuevo"), e, c); }, false},
        {"group rewritten in place",
         [&](QString* e, const Check& c) {
             return groups.store(makeGroup("Trabajo", {{2, "b", "/b"}}), e, c);
         },
         true},
    };
    for (const pivola_test::Cut& cut : pivola_test::kCuts) {
        SCOPED_TRACE(cut.where);
        const QByteArray bytes = pivola_test::cutGroupFile(cut.size);
        writeBytes(groups.path(), bytes);
        QStringList list;
        GroupFile::Damage listed;
        // Damage reports the size, the whole record count and the stray bytes; read reports the
        // same stray count and still succeeds.
        ASSERT_TRUE(groups.names(list, nullptr, &listed));
        EXPECT_EQ(list, pivola_test::kCutFileNames.first(cut.records));
        EXPECT_EQ(listed.size, cut.size);
        EXPECT_EQ(listed.records, cut.records);
        EXPECT_EQ(listed.strayBytes, cut.strayBytes());
        GrupoAplicaciones oficina;
        GroupFile::Damage read;
        ASSERT_TRUE(groups.read("Oficina", oficina, nullptr, &read));
        EXPECT_TRUE(oficina.isBlank());
        EXPECT_EQ(read.strayBytes, cut.strayBytes());

        for (const auto& w : writes) {
            SCOPED_TRACE(w.what);
            // Nothing is dropped when the cut falls on a record boundary; a rewrite in place keeps
            // the tail, but only when the file holds at least one whole record.
            const bool drops = cut.strayBytes() > 0 && !(w.inPlace && cut.records > 0);
            writeBytes(groups.path(), bytes);
            std::vector<qint64> asked;
            const Check decline = [&asked](const GroupFile::Damage& d) {
                asked.push_back(d.strayBytes);
                return false;
            };
            QString error = "sin cambiar";
            // A declined check makes the write return false with an emptied error, after being
            // asked once with the stray count; the file stays the same and no work file remains,
            // and a write that drops nothing never asks.
            EXPECT_EQ(w.write(&error, decline), !drops);
            EXPECT_EQ(asked, drops ? std::vector<qint64>{cut.strayBytes()} : std::vector<qint64>{});
            if (drops) {
                EXPECT_TRUE(error.isEmpty()) << error.toStdString();
                EXPECT_EQ(readBytes(groups.path()), bytes);
                EXPECT_FALSE(QFileInfo::exists(groups.workPath()));
            }

            writeBytes(groups.path(), bytes);
            ASSERT_TRUE(w.write(&error, [](const GroupFile::Damage&) { return true; })) << error.toStdString();
            // With the check accepting, dropping writes leave whole records only and the others
            // keep the stray bytes.
            EXPECT_EQ(size() % 1800, drops ? 0 : cut.strayBytes());
        }
    }
}

TEST_F(GroupFileTest, AFileCannotGrowBeyondTheLargestRecordNumber)
{
    {
        QFile f(groups.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // names lists only kMaxRecords of these, so records past the limit are not counted, and a
        // new store is refused without changing the size.
        ASSERT_TRUE(f.resize(qint64(GroupFile::kMaxRecords + 1) * 1800)); // blank names, beyond the limit
    }
    QStringList list;
    ASSERT_TRUE(groups.names(list, nullptr));
    EXPECT_EQ(list.size(), GroupFile::kMaxRecords);
    QString error;
    EXPECT_FALSE(groups.store(makeGroup("Nuevo"), &error));
    EXPECT_TRUE(error.contains("32767")) << error.toStdString();
    EXPECT_EQ(size(), qint64(GroupFile::kMaxRecords + 1) * 1800);
}

TEST_F(GroupFileTest, FailuresLeaveTheGroupsWhereTheyWere)
{
    store(makeGroup("Uno"));
    store(makeGroup("Dos"));
    const QByteArray before = readBytes(groups.path());

    // The work file cannot be written: the deletion fails, naming it, and pivola.dat is
    // untouched.
    ASSERT_TRUE(QDir().mkdir(groups.workPath()));
    QString error;
    EXPECT_FALSE(groups.remove("Uno", &error));
    EXPECT_TRUE(error.contains("PIVOLA.DAT")) << error.toStdString();
    // The error names PIVOLA.DAT and the work path with the system's reason.
    EXPECT_TRUE(error.contains(groups.workPath() + ": Es una carpeta")) << error.toStdString();
    EXPECT_EQ(readBytes(groups.path()), before);
    QDir().rmdir(groups.workPath());

    // Text outside the code page is refused before anything is written.
    EXPECT_FALSE(groups.store(makeGroup("Dos", {{1, "Ωmega", "/x"}}), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Ω")));
    EXPECT_EQ(readBytes(groups.path()), before);

    // An unreadable data file (a folder in its place) is reported, not taken as empty.
    QFile::remove(groups.path());
    ASSERT_TRUE(QDir().mkdir(groups.path()));
    QStringList list;
    EXPECT_FALSE(groups.names(list, &error));
    // store fails as well rather than taking the folder for an empty file.
    EXPECT_FALSE(groups.store(makeGroup("Tres"), &error));
}

// Two copies of the program on one folder, each adding groups and deleting some of its own
// at the same moment: every change of each is kept.
TEST_F(GroupFileTest, CopiesChangingGroupsAtOnceKeepEachOthersChanges)
{
    // Each child stores 40 groups and, when n % 4 == 3, deletes group n-1, so names ending in 2,
    // 6, 10 and so on go and 30 of 40 remain per copy; a lost update would show as a missing name.
    constexpr int kGroups = 40;
    store(makeGroup("Común"));
    const auto changing = [&](const QString& copy) {
        return [&, copy] {
            // Errors are gathered into the report instead of asserted, because the work runs in a
            // child and the parent checks that each report is empty.
            QByteArray failures;
            QString error;
            for (int n = 0; n < kGroups; ++n) {
                if (!groups.store(makeGroup(copy + QString::number(n)), &error))
                    failures += error.toUtf8() + '\n';
                if (n % 4 == 3 && !groups.remove(copy + QString::number(n - 1), &error))
                    failures += error.toUtf8() + '\n';
            }
            return failures;
        };
    };
    const auto results = testing_support::runInChildren({changing("A"), changing("B")}, {});
    for (const auto& r : results)
        EXPECT_TRUE(r.exited && r.report.isEmpty()) << r.report.toStdString();
    const QStringList stored = names();
    QStringList expected{"Común"};
    for (const QString& copy : {QStringLiteral("A"), QStringLiteral("B")}) {
        for (int n = 0; n < kGroups; ++n) {
            if (n % 4 != 2)
                expected << copy + QString::number(n);
        }
    }
    EXPECT_EQ(stored.size(), expected.size());
    for (const QString& name : expected)
        EXPECT_TRUE(stored.contains(name)) << name.toStdString();
}

// A copy whose user has the question about a damaged file open holds up no other copy: the
// other stores its group while the question waits, and both groups are kept.
TEST_F(GroupFileTest, AnOpenQuestionAboutStrayBytesHoldsUpNoOtherCopy)
{
    store(makeGroup("Común"));
    QByteArray bytes = readBytes(groups.path());
    writeBytes(groups.path(), bytes + QByteArray(100, 'x'));
    // waitFor polls the counter shared by both children once a millisecond, up to 5000 times, and
    // says whether the step was reached.
    testing_support::SharedCount step; // 1: A asks; 2: B has stored
    const auto waitFor = [&](int reached) {
        for (int waited = 0; *step < reached && waited < 5000; ++waited)
            ::usleep(1000);
        return *step >= reached;
    };
    const auto copyA = [&] {
        QString error;
        bool storedMeanwhile = false;
        // The 100 stray bytes make A's store ask; inside the check A sets step 1 and waits for
        // step 2, so A reports no delay only if B stored while A's question was open.
        const bool stored = groups.store(makeGroup("GRUPO A4"), &error, [&](const GroupFile::Damage&) {
            *step = 1;
            storedMeanwhile = waitFor(2);
            return true;
        });
        return QByteArray(stored ? "stored" : "not stored: " + error.toUtf8())
            + (storedMeanwhile ? "" : ", B waited for the answer");
    };
    const auto copyB = [&] {
        if (!waitFor(1))
            return QByteArray("A was not asked");
        QString error;
        const bool stored = groups.store(makeGroup("GRUPO B4"), &error, [](const GroupFile::Damage&) { return true; });
        *step = 2;
        return QByteArray(stored ? "stored" : "not stored: " + error.toUtf8());
    };
    const auto results = testing_support::runInChildren({copyA, copyB}, {});
    EXPECT_EQ(results[0].report, "stored");
    EXPECT_EQ(results[1].report, "stored");
    // B's group comes before A's because B stored while A waited, and accepting the question
    // dropped the stray bytes, so the file ends on a whole record.
    EXPECT_EQ(names(), (QStringList{"Común", "GRUPO B4", "GRUPO A4"}));
    EXPECT_EQ(size() % 1800, 0);
}

// A folder that may be written but not listed takes the file, its groups and their deletion.
TEST_F(GroupFileTest, GroupsAreStoredInAFolderThatCannotBeListed)
{
    // Mode 0300 gives the owner write and search but no read permission, so creating, storing and
    // removing must work without listing the folder's entries.
    const auto results = testing_support::runWithFolderMode(home.path(), 0300, {[&] {
                                                                QString error;
                                                                const bool ok = groups.create(&error)
                                                                    && groups.store(makeGroup("Oficina"), &error)
                                                                    && groups.store(makeGroup("Juegos"), &error)
                                                                    && groups.remove("Oficina", &error);
                                                                return ok ? QByteArray("stored") : error.toUtf8();
                                                            }});
    EXPECT_EQ(results.front().report, "stored");
    EXPECT_EQ(names(), QStringList{"Juegos"});
}
