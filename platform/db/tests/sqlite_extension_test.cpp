/*
 * Files written by the library's own Database layer are opened by a bare SQLite connection and by
 * the command-line shell, both with the extension loaded. They are checked, written and vacuumed
 * there, then reopened through the layer, where an index seek and a sorted query must still find
 * the rows. The fixture's fill writes the file through the layer and expectFound reads it back.
 * The helpers openWithExtension, text and exec stand in for what a shell does. The dump test also
 * compares the named indexes of the original and the restored file.
 */
#include "db_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <memory>
#include <sqlite3.h>

// What a stock shell can do with our files once it loads suite_sqlite_es: check them, write
// rows (and so their es_key indexes), rebuild them, and restore a dump with every index.
namespace {

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// A plain connection, as the shells open a file, with the extension loaded.
Handle openWithExtension(const QString& path, const QByteArray& key = {})
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // The handle owns the connection from here, so it is closed on every return, including when
    // the open or the load failed. Without SQLITE_OPEN_CREATE the file must already exist, so fill
    // has to run first.
    Handle db(raw, sqlite3_close);
    if (!key.isEmpty()) // as the sqlcipher shell is given it
        sqlite3_exec(raw, ("PRAGMA key = '" + key + "'").constData(), nullptr, nullptr, nullptr);
    // Loading through the C API needs extension loading switched on for this connection first.
    sqlite3_enable_load_extension(raw, 1);
    char* error = nullptr;
    // A failed load is recorded but not fatal: the handle is still returned, and later statements
    // report their own failures.
    if (sqlite3_load_extension(raw, SUITE_SQLITE_ES, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "load: " << (error ? error : "?");
        sqlite3_free(error);
    }
    return db;
}

// Gives the first column of the first row as text, empty when there is no row, or "error: " and
// SQLite's message when preparing or stepping fails. Callers compare this against "ok".
QString text(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    QString out;
    if (sqlite3_step(s) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    else if (sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE)
        out = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(s);
    return out;
}

// Uses EXPECT rather than ASSERT, so a failing statement is reported with its SQL and the test
// goes on.
void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

} // namespace

class SqliteExtensionTest : public DbTest {
protected:
    void fill(const QString& name, const QString& key = {})
    {
        // The Database and its set go out of scope when fill returns, before the file is opened by
        // anything else.
        db::Database db = createClients(name, key);
        db::Recordset rs = db.openRecordset(QStringLiteral("CLIENTES"));
        addClient(rs, QStringLiteral("Núñez"));
        addClient(rs, QStringLiteral("garcía"));
    }

    // The layer finds the name through its index, in the Spanish order.
    void expectFound(const QString& name, const QString& client, const QString& key = {})
    {
        db::Database db = db::Database::open(file(name), db::OpenMode::Shared, key);
        db::Recordset rs = db.openRecordset(QStringLiteral("CLIENTES"), db::RecordsetType::Table);
        rs.setIndex(QStringLiteral("ICLIENTE"));
        // The client is looked up upper-cased, so the index must match the stored mixed-case name
        // regardless of case.
        rs.seek(QStringLiteral("="), {db::Value(client.toUpper())});
        ASSERT_FALSE(rs.noMatch()) << client.toStdString();
        EXPECT_EQ(rs.value(QStringLiteral("CLIENTE")).toString(), client);
        // The expected list assumes exactly the two rows from fill plus the one each test adds, in
        // a case- and accent-insensitive order.
        EXPECT_EQ(column(db.openRecordset(QStringLiteral("SELECT CLIENTE FROM CLIENTES ORDER BY CLIENTE")),
                         QStringLiteral("CLIENTE")),
                  (QStringList{QStringLiteral("garcía"), QStringLiteral("Nava"), QStringLiteral("Núñez")}));
    }
};

// Through SQLite's own library, as the shells hold it: a plain file, and one with a key.
TEST_F(SqliteExtensionTest, ChecksWritesAndRebuildsPlainAndKeyedFiles)
{
    // One round without a key and one with it; each round uses its own file.
    for (const QByteArray& key : {QByteArray(), QByteArray("clave secreta")}) {
        SCOPED_TRACE(key.toStdString());
        const QString name = key.isEmpty() ? QStringLiteral("DATOS.MDB") : QStringLiteral("colektra.dat");
        fill(name, QString::fromUtf8(key));
        {
            Handle db = openWithExtension(file(name), key);
            EXPECT_EQ(text(db.get(), "PRAGMA integrity_check"), QStringLiteral("ok"));
            exec(db.get(), "INSERT INTO CLIENTES (CLIENTE) VALUES ('Nava')");
            exec(db.get(), "UPDATE CLIENTES SET TELEFONOS = '555' WHERE CLIENTE = 'Nava'");
            exec(db.get(), "VACUUM");
            EXPECT_EQ(text(db.get(), "PRAGMA integrity_check"), QStringLiteral("ok"));
        }
        expectFound(name, QStringLiteral("Nava"), QString::fromUtf8(key));
    }
}

// The stock sqlite3 shell, when installed: the documented command answers ok, an insert and a
// VACUUM work, and a dump restored into a new file keeps every index.
TEST_F(SqliteExtensionTest, StockShellChecksWritesAndRestoresDump)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    fill(QStringLiteral("DATOS.MDB"));
    // Each call is a separate shell process. -bail stops at the first error, -cmd loads the
    // extension before anything else, the commands follow the path as arguments, and input is fed
    // on stdin.
    const auto run = [&](const QString& path, const QStringList& commands, const QByteArray& input = {}) {
        QProcess p;
        p.start(shell,
                QStringList{QStringLiteral("-bail"), QStringLiteral("-cmd"),
                            QStringLiteral(".load ") + QStringLiteral(SUITE_SQLITE_ES), path}
                    + commands);
        p.write(input);
        // Closing stdin ends the shell's input, so a call with no commands reads what was written
        // and exits.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(run(file("DATOS.MDB"), {QStringLiteral("PRAGMA integrity_check")}), QStringLiteral("ok"));
    run(file("DATOS.MDB"),
        {QStringLiteral("INSERT INTO CLIENTES (CLIENTE) VALUES ('Nava')"), QStringLiteral("VACUUM")});
    EXPECT_EQ(run(file("DATOS.MDB"), {QStringLiteral("PRAGMA integrity_check")}), QStringLiteral("ok"));
    expectFound(QStringLiteral("DATOS.MDB"), QStringLiteral("Nava"));

    const QString dump = run(file("DATOS.MDB"), {QStringLiteral(".dump")});
    // The dump runs as stdin in a new file, which the shell creates.
    run(file("RESTORED.MDB"), {}, dump.toUtf8());
    // Lists, sorted and comma-joined, only the indexes that have their own SQL, which leaves out
    // the ones SQLite makes for itself.
    const QString indexes = QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                                           "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name)");
    EXPECT_EQ(run(file("RESTORED.MDB"), {indexes}), run(file("DATOS.MDB"), {indexes}));
    // Guards against both files matching only because neither has an index.
    EXPECT_NE(run(file("RESTORED.MDB"), {indexes}), QString());
    EXPECT_EQ(run(file("RESTORED.MDB"), {QStringLiteral("PRAGMA integrity_check")}), QStringLiteral("ok"));
    expectFound(QStringLiteral("RESTORED.MDB"), QStringLiteral("Nava"));
}
