/*
 * Exercises the Database layer against real files: error numbers for bad paths and formats,
 * encryption with a key, the sharing modes and the byte lock behind them, read-only files, table
 * definitions read back, cascading deletes, nested transactions, a full disk, and compaction with
 * key changes. Each test builds its files in the fixture's folder through file(), and most start
 * from createClients. Expected failures are checked through EXPECT_DB_ERROR against a named error.
 */
#include "db_fixture.h"

#include "platform/db/file_lock.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace db;

TEST_F(DbTest, OpeningBadFilesGivesClearErrors)
{
    // A missing file gives FileNotFound, while a folder given as the file gives InvalidPath.
    EXPECT_DB_ERROR(Database::open(file("missing.mdb")), FileNotFound);
    EXPECT_DB_ERROR(Database::open(dir.path()), InvalidPath);

    QFile text(file("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // 4096 bytes that are not a database, enough to fill a header, must still be refused.
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_DB_ERROR(Database::open(file("notes.txt")), UnrecognizedFormat);

    QFile empty(file("empty.mdb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_DB_ERROR(Database::open(file("empty.mdb")), UnrecognizedFormat);
    // Opening an empty file must not turn it into a new database.
    EXPECT_EQ(QFileInfo(file("empty.mdb")).size(), 0); // left as it was

    createClients("c.mdb");
    // create refuses an existing file, and a missing parent folder gives InvalidPath.
    EXPECT_DB_ERROR(Database::create(file("c.mdb")), DatabaseExists);
    EXPECT_DB_ERROR(Database::create(file("nofolder/x.mdb")), InvalidPath);
}

TEST_F(DbTest, KeyEncryptsAndAWrongKeyIsRefused)
{
    {
        Database db = createClients("colektra.dat", "TqWoRnP7Lc4vB");
        Recordset rs = db.openRecordset("CLIENTES");
        addClient(rs, "SECRETO");
    }
    QFile raw(file("colektra.dat"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Neither the plain SQLite header nor the stored text may appear in the raw bytes.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("SECRETO"));

    EXPECT_DB_ERROR(Database::open(file("colektra.dat"), OpenMode::Shared, "wrong"), InvalidPassword);
    // Without a key the file does not look like a database, so the error is UnrecognizedFormat
    // rather than InvalidPassword.
    EXPECT_DB_ERROR(Database::open(file("colektra.dat")), UnrecognizedFormat);
    Database db = Database::open(file("colektra.dat"), OpenMode::Shared, "TqWoRnP7Lc4vB");
    EXPECT_EQ(db.scalar("SELECT CLIENTE FROM CLIENTES").toString(), "SECRETO");
}

TEST_F(DbTest, ExclusiveOpenKeepsOthersOut)
{
    createClients("d.mdb").close();
    const QString path = file("d.mdb");
    {
        // While an exclusive holder is open, any other open and any compaction are refused.
        Database a = Database::open(path, OpenMode::Exclusive);
        EXPECT_DB_ERROR(Database::open(path, OpenMode::Exclusive), FileInUse);
        EXPECT_DB_ERROR(Database::open(path, OpenMode::Shared), FileInUse);
        EXPECT_DB_ERROR(Database::compact(path), FileInUse);
        EXPECT_EQ(a.scalar("SELECT count(*) FROM CLIENTES").toInt(), 0); // the holder is not disturbed
    }
    {
        // Two shared opens coexist.
        Database a = Database::open(path);
        Database b = Database::open(path);
        EXPECT_DB_ERROR(Database::open(path, OpenMode::Exclusive), FileInUse);
        // A write through one shared opener after a refused exclusive open still works.
        Transaction tx(a);
        a.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('X')");
        // A refused exclusive open during a pending transaction must not disturb it: after the
        // commit, the other shared opener sees the row.
        EXPECT_DB_ERROR(Database::open(path, OpenMode::Exclusive), FileInUse);
        tx.commit();
        EXPECT_EQ(b.scalar("SELECT count(*) FROM CLIENTES").toInt(), 1);
    }
    // Another process's claim is an open-file-description lock on the same byte.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = detail::kOpenLockOffset;
    fl.l_len = 1;
    // OFD locks conflict with the layer's own claim even inside this process, so this lock stands
    // for another process. Once the descriptor is closed, the lock is gone and the exclusive open
    // succeeds.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
    EXPECT_DB_ERROR(Database::open(path), FileInUse);
    ::close(fd);
    Database::open(path, OpenMode::Exclusive);
}

// A copy that opens the file while another is saving waits for the save, as every later
// statement does, instead of failing on its first read.
TEST_F(DbTest, OpeningWhileAnotherWritesWaitsForTheWrite)
{
    createClients("d.mdb").close();
    const QString path = file("d.mdb");
    Database writer = Database::open(path);
    // The writer holds the write lock, and another thread commits after 300 ms.
    writer.execute("BEGIN EXCLUSIVE");
    writer.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('X')");
    std::thread commit([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        writer.execute("COMMIT");
    });
    try {
        // This open must wait out the lock rather than fail, and it then sees the committed row.
        Database reader = Database::open(path);
        EXPECT_EQ(reader.scalar("SELECT count(*) FROM CLIENTES").toInt(), 1);
    } catch (const Error& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    commit.join();
}

// A file that cannot be written is read, and refused only where a write is needed. As root
// the mode bits do not stop anyone, so the file is also opened read-only explicitly: the
// same way through the layer, proved by the writes it refuses.
TEST_F(DbTest, AReadOnlyFileIsReadAndRefusesWrites)
{
    {
        Database db = createClients("solo.mdb");
        Recordset rs = db.openRecordset("CLIENTES");
        addClient(rs, "ANA");
        addClient(rs, "LUIS");
    }
    const QString path = file("solo.mdb");
    // The file becomes read-only for everyone by its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = contents();

    // An explicit ReadOnly open is always tried. Relying on the mode bits with Shared is tried
    // only when not root, because root can write regardless.
    std::vector<std::pair<const char*, OpenMode>> ways{{"asked", OpenMode::ReadOnly}};
    if (::geteuid() != 0)
        ways.push_back({"by the file's mode", OpenMode::Shared});
    for (const auto& [how, mode] : ways) {
        SCOPED_TRACE(how);
        Database db = Database::open(path, mode);
        // A Shared open of an unwritable file is lowered to ReadOnly.
        EXPECT_EQ(db.mode(), OpenMode::ReadOnly);
        Recordset rs = db.openRecordset("CLIENTES", eq("CLIENTE", "LUIS"));
        EXPECT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(column(db.openRecordset("CLIENTES"), "CLIENTE"), (QStringList{"ANA", "LUIS"}));
        // Two readers at once: the claim is shared.
        Database other = Database::open(path, OpenMode::ReadOnly);
        EXPECT_EQ(other.scalar("SELECT count(*) FROM CLIENTES").toInt(), 2);

        EXPECT_DB_ERROR(db.execute("DELETE FROM CLIENTES"), ReadOnly);
        // Editing the buffer is allowed; the refusal comes at update, and cancelUpdate clears the
        // edit before the next attempt.
        rs.edit();
        rs["TELEFONOS"] = "555";
        EXPECT_DB_ERROR(rs.update(), ReadOnly);
        rs.cancelUpdate();
        EXPECT_DB_ERROR(addClient(rs, "PEPE"), ReadOnly);
        EXPECT_DB_ERROR(db.createIndex("CLIENTES", IndexDef{"ICP", {"CP"}, false}), ReadOnly);
        // A reader keeps an exclusive opener out, as a shared opener does.
        EXPECT_DB_ERROR(Database::open(path, OpenMode::Exclusive), FileInUse);
    }
    if (::geteuid() != 0) {
        EXPECT_DB_ERROR(Database::open(path, OpenMode::Exclusive), ReadOnly);
    } else {
        // As root, a child that gives up root meets the file's mode as a user would.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is dropped before the user, because without root the group can no longer
            // be changed. Each failed step sets its own bit in the exit status: 1 dropping ids, 2
            // mode, 4 count, 8 delete, 16 open, 32 exclusive open.
            int failed = ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0 ? 1 : 0;
            const auto refused = [](const std::function<void()>& write, int number) {
                try {
                    write();
                } catch (const Error& e) {
                    return e.number() == number;
                }
                return false;
            };
            try {
                Database db = Database::open(path);
                failed |= db.mode() != OpenMode::ReadOnly ? 2 : 0;
                failed |= db.scalar("SELECT count(*) FROM CLIENTES").toInt() != 2 ? 4 : 0;
                failed |= !refused([&] { db.execute("DELETE FROM CLIENTES"); }, ReadOnly) ? 8 : 0;
            } catch (const Error&) {
                failed |= 16;
            }
            failed |= !refused([&] { Database::open(path, OpenMode::Exclusive); }, ReadOnly) ? 32 : 0;
            ::_exit(failed);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a bit per failed step";
    }
    // Every refused write left the file's bytes unchanged.
    EXPECT_EQ(contents(), before);
}

TEST_F(DbTest, TableDefinitionsInCreationOrder)
{
    Database db = createClients();
    TableDef t;
    t.name = "ENTRADAS";
    // The fourth argument makes NUMEROREAL required.
    t.fields = {FieldDef("NUMEROREAL", FieldType::Long, 0, true),
                FieldDef("CLIENTE", FieldType::Text, 50),
                FieldDef("D1", FieldType::Memo),
                FieldDef("SALIDA", FieldType::Boolean),
                FieldDef("PESO", FieldType::Double),
                FieldDef("FOTO", FieldType::LongBinary)};
    // Index 3 is SALIDA, which gets a default of false.
    t.fields[3].defaultValue = false;
    // Index names belong to their table: ICLIENTE exists on CLIENTES as well.
    t.indexes = {IndexDef{"INUMEROREAL", {"NUMEROREAL"}, true}, IndexDef{"ICLIENTE", {"CLIENTE"}, false}};
    db.createTable(t);
    TableDef a;
    a.name = "APUNTES";
    a.fields = {FieldDef("NUMERO", FieldType::Long)};
    db.createTable(a);

    // Names come back in creation order, not alphabetically.
    EXPECT_EQ(db.tableNames(), (QStringList{"CLIENTES", "ENTRADAS", "APUNTES"}));
    // The lookup ignores case, and the stored spelling comes back.
    const TableDef back = db.tableDef("entradas");
    EXPECT_EQ(back.name, "ENTRADAS");
    ASSERT_EQ(back.fields.size(), 6);
    EXPECT_EQ(back.fields[0].name, "NUMEROREAL");
    EXPECT_TRUE(back.fields[0].required);
    EXPECT_EQ(back.fields[1].type, FieldType::Text);
    EXPECT_EQ(back.fields[1].size, 50);
    EXPECT_EQ(back.fields[2].type, FieldType::Memo);
    EXPECT_EQ(back.fields[3].type, FieldType::Boolean);
    EXPECT_EQ(back.fields[3].defaultValue.toInt(), 0);
    EXPECT_EQ(back.fields[4].type, FieldType::Double);
    EXPECT_EQ(back.fields[5].type, FieldType::LongBinary);
    ASSERT_NE(back.index("ICLIENTE"), nullptr);
    EXPECT_EQ(back.index("INUMEROREAL")->fields, QStringList{"NUMEROREAL"});
    EXPECT_TRUE(back.index("INUMEROREAL")->unique);

    db.addField("APUNTES", FieldDef("CONCEPTO", FieldType::Text, 45));
    EXPECT_EQ(db.tableDef("APUNTES").fields.last().size, 45);
    db.createIndex("APUNTES", IndexDef{"INUMERO", {"NUMERO"}, false});
    EXPECT_NE(db.tableDef("APUNTES").index("INUMERO"), nullptr);

    Recordset rs = db.openRecordset("ENTRADAS");
    rs.addNew();
    EXPECT_EQ(rs["SALIDA"].value(), Value(false)); // AddNew starts from the default
    rs["CLIENTE"] = "X";
    // NUMEROREAL is required and still null, so update is refused. Once it is set, the same row is
    // accepted.
    EXPECT_DB_ERROR(rs.update(), RequiredFieldNull);
    rs["NUMEROREAL"] = 1;
    rs.update();
    // Field 1 is CLIENTE, and it keeps its declared size of 50.
    EXPECT_EQ(rs.fieldInfo(1).size, 50);

    EXPECT_DB_ERROR(db.createTable(a), TableExists);
    // Field names ignore case, so "numero" clashes with NUMERO.
    EXPECT_DB_ERROR(db.addField("APUNTES", FieldDef("numero", FieldType::Long)), FieldExists);
    EXPECT_DB_ERROR(db.addField("NOEXISTE", FieldDef("X", FieldType::Long)), TableNotFound);
    EXPECT_DB_ERROR(db.createIndex("APUNTES", IndexDef{"I2", {"NOCAMPO"}, false}), UnknownField);
    TableDef twice;
    twice.name = "T2";
    twice.fields = {FieldDef("A", FieldType::Long), FieldDef("a", FieldType::Long)};
    EXPECT_DB_ERROR(db.createTable(twice), FieldExists);
    EXPECT_FALSE(db.hasTable("T2"));
}

TEST_F(DbTest, CascadeDeleteFollowsRelations)
{
    Database db = Database::create(file("Teacher.mdb"));
    auto table = [&](const QString& name, QList<FieldDef> fields, QList<RelationDef> relations = {}) {
        TableDef t;
        t.name = name;
        t.fields = fields;
        t.relations = relations;
        db.createTable(t);
    };
    table("Schedule", {FieldDef::autoNumber("IDsched"), FieldDef("SchedName", FieldType::Text, 50)});
    table("Classes", {FieldDef::autoNumber("IDClass"), FieldDef("IDsched", FieldType::Long)},
          {RelationDef{{"IDsched"}, "Schedule", {"IDsched"}, true, false}});
    table("Pupils", {FieldDef::autoNumber("IDPupil"), FieldDef("IDClass", FieldType::Long)},
          {RelationDef{{"IDClass"}, "Classes", {"IDClass"}, true, false}});
    table("Exams", {FieldDef::autoNumber("IDExam"), FieldDef("IDClass", FieldType::Long)},
          {RelationDef{{"IDClass"}, "Classes", {"IDClass"}, true, false}});
    table("Grades",
          {FieldDef("IDExam", FieldType::Long), FieldDef("IDPupil", FieldType::Long),
           FieldDef("Grade", FieldType::Text, 10)},
          {RelationDef{{"IDExam"}, "Exams", {"IDExam"}, true, false},
           RelationDef{{"IDPupil"}, "Pupils", {"IDPupil"}, true, false}});
    table("Lessons", {FieldDef("IDsched", FieldType::Long)},
          {RelationDef{{"IDsched"}, "Schedule", {"IDsched"}, false, false}});
    // The fourth member of RelationDef is the cascade-delete flag.
    EXPECT_TRUE(db.tableDef("Grades").relations[0].cascadeDelete);

    db.execute("INSERT INTO Schedule (SchedName) VALUES ('A'), ('B')");
    db.execute("INSERT INTO Classes (IDsched) VALUES (1), (2)");
    db.execute("INSERT INTO Pupils (IDClass) VALUES (1), (1), (2)");
    db.execute("INSERT INTO Exams (IDClass) VALUES (1), (2)");
    // Exam 1 has grades for pupils 1 and 2; exam 2 has one for pupil 3.
    db.execute("INSERT INTO Grades VALUES (1, 1, '155'), (1, 2, 'Abs.'), (2, 3, 'NEW')");

    Recordset s = db.openRecordset("Schedule");
    // Deleting schedule A cascades down the chain: class 1, pupils 1 and 2, exam 1 and both of its
    // grades. One row is left in each table.
    ASSERT_TRUE(s.findFirst(eq("SchedName", "A")));
    s.remove();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Classes").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Pupils").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Exams").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Grades").toInt(), 1);

    // Deleting one pupil takes its grades; a row pointing nowhere is refused.
    Recordset p = db.openRecordset("Pupils");
    // The recordset starts on the only remaining pupil, number 3, so its one grade goes with it.
    p.remove();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Grades").toInt(), 0);
    Recordset g = db.openRecordset("Grades");
    g.addNew();
    g["IDExam"] = 99;
    g["IDPupil"] = 99;
    // IDs 99 match no exam or pupil.
    EXPECT_DB_ERROR(g.update(), RelatedRecordRequired);
    // Without cascade the parent cannot go while children point to it.
    db.execute("INSERT INTO Lessons VALUES (2)");
    s.moveFirst();
    EXPECT_DB_ERROR(s.remove(), RelatedRecordsExist);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Schedule").toInt(), 1);

    TableDef bad;
    bad.name = "Bad";
    bad.fields = {FieldDef("SchedName", FieldType::Text, 50)};
    bad.relations = {RelationDef{{"SchedName"}, "Schedule", {"SchedName"}, true, false}};
    // The parent field SchedName has no unique key to refer to.
    EXPECT_DB_ERROR(db.createTable(bad), InvalidArgument); // no unique key on the parent side
}

TEST_F(DbTest, RolledBackTransactionLeavesNoTrace)
{
    Database db = createClients();
    {
        // The outer transaction is never committed, so the inner commit is undone along with it.
        Transaction tx(db);
        Recordset rs = db.openRecordset("CLIENTES");
        addClient(rs, "TEMPORAL");
        db.execute("UPDATE CLIENTES SET DESCUENTO = 9");
        {
            Transaction inner(db);
            addClient(rs, "INTERIOR");
            inner.commit();
        }
        // Inside the transaction both rows are visible.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 2);
    } // not committed
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 0);
    {
        Transaction tx(db);
        db.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('A')");
        {
            // The inner transaction ends without a commit, so only B is rolled back.
            Transaction inner(db);
            db.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('B')");
        } // inner rolled back only
        tx.commit();
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(CLIENTE) FROM CLIENTES").toString(), "A");
    // createClients() without a name made DATOS.MDB; reopening it shows the committed state on
    // disk.
    Database again = Database::open(file("DATOS.MDB"));
    EXPECT_EQ(again.scalar("SELECT count(*) FROM CLIENTES").toInt(), 1);
}

TEST_F(DbTest, FullDiskIsAnErrorAndTheWriteLandsWholeOrNotAtAll)
{
    Database db = createClients();
    db.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('ANTES')");
    const int pages = db.scalar("PRAGMA page_count").toInt();
    // The file is capped at two pages beyond its current size, so the inserts soon run out of
    // room.
    db.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
    Recordset rs = db.openRecordset("CLIENTES");
    try {
        Transaction tx(db);
        for (int i = 0; i < 2000; ++i) {
            rs.addNew();
            rs["CLIENTE"] = QStringLiteral("CLIENTE CON UN NOMBRE LARGO %1").arg(i);
            rs.update();
        }
        tx.commit();
        ADD_FAILURE() << "the disk never filled";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), DiskFull);
    }
    // The whole transaction is undone, and only the row from before remains.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 1);
    // Lifting the cap shows the connection still works after the failure.
    db.execute("PRAGMA max_page_count = 1073741823");
    db.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('DESPUES')");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 2);
}

TEST_F(DbTest, CompactionKeepsEveryRowTheKeyAndTheCounters)
{
    const QString key = "TqWoRnP7Lc4vB";
    {
        Database db = createClients("colektra.dat", key);
        TableDef t;
        t.name = "Monedas";
        t.fields = {FieldDef::autoNumber("Id"), FieldDef("Referencia", FieldType::Text, 20)};
        db.createTable(t);
        Transaction tx(db);
        Recordset rs = db.openRecordset("Monedas");
        for (int i = 0; i < 500; ++i) {
            rs.addNew();
            rs["Referencia"] = QStringLiteral("R%1").arg(i);
            rs.update();
        }
        tx.commit();
        // Deleting the rows above 100 leaves 100 rows and free pages for compaction to reclaim.
        db.execute("DELETE FROM Monedas WHERE Id > 100");
        // The user version must survive compaction.
        db.execute("PRAGMA user_version = 7");
    }
    const qint64 before = QFileInfo(file("colektra.dat")).size();
    ASSERT_GT(before, 0);
    EXPECT_DB_ERROR(Database::compact(file("colektra.dat"), "wrong"), InvalidPassword);
    EXPECT_DB_ERROR(Database::compact(file("nothere.dat"), key), FileNotFound);
    Database::compact(file("colektra.dat"), key);
    // The freed pages are reclaimed, so the file shrinks.
    EXPECT_LT(QFileInfo(file("colektra.dat")).size(), before);
    // No work copy or journal is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"colektra.dat"}));

    EXPECT_DB_ERROR(Database::open(file("colektra.dat")), UnrecognizedFormat); // still encrypted
    Database db = Database::open(file("colektra.dat"), OpenMode::Shared, key);
    EXPECT_EQ(db.tableNames(), (QStringList{"CLIENTES", "Monedas"}));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Monedas").toInt(), 100);
    EXPECT_EQ(db.scalar("PRAGMA user_version").toInt(), 7);
    EXPECT_NE(db.tableDef("CLIENTES").index("ICLIENTE"), nullptr);
    Recordset rs = db.openRecordset("Monedas");
    rs.addNew();
    EXPECT_EQ(rs["Id"].toInt(), 501); // numbers already given are not given again
    // Cancelling keeps the probe row from being stored.
    rs.cancelUpdate();
    // No connection stays open while the key changes.
    db.close();

    Database::changeKey(file("colektra.dat"), key, "nueva");
    EXPECT_DB_ERROR(Database::open(file("colektra.dat"), OpenMode::Shared, key), InvalidPassword);
    EXPECT_EQ(
        Database::open(file("colektra.dat"), OpenMode::Shared, "nueva").scalar("SELECT count(*) FROM Monedas").toInt(),
        100);
    // An empty QString removes the key, so the file opens without one afterwards.
    Database::changeKey(file("colektra.dat"), "nueva", QString());
    EXPECT_EQ(Database::open(file("colektra.dat")).scalar("SELECT count(*) FROM Monedas").toInt(), 100);
}
