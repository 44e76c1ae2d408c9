/*
 * Tests the migration that the layer runs when it opens a database file from an older version.
 * Such a file declares its text columns COLLATE ES, or COLLATE NOCASE with indexes over
 * es_key(...) expressions, and a stock SQLite shell cannot read it or write to it. writeOldFile
 * builds either kind of file with the same nine names. plainRun and the stock readers check the
 * file from a connection without our collation. expectSpanishRules checks that sorting, seeks and
 * equality still follow the Spanish order through our connection. The tests cover the rewritten
 * schema, the progress reports, locked and read-only files, encryption, compaction, query plans, a
 * rebuild that fails, and text keys that other tables reference.
 */
#include "db_fixture.h"

#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/schema_migration.h"
#include "platform/db/schema_text.h"
#include "platform/db/upgrade_progress.h"
#include "platform/testing/stock_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

using namespace db;

namespace {

// Names in the order our collation gives: accents only break ties, ñ after n, case never counts.
const QStringList kOrdered = {"ábaco", "Árbol", "azul", "Nube", "ñandú", "oso", "perez", "PÉREZ", "Zamora"};

// A file as the layer wrote it while text fields were declared COLLATE ES, with indexes over
// them and a view that names the collation; or, sortKeys, as it wrote it later: text fields
// declared COLLATE NOCASE and indexed through their sort key es_key("col").
void writeOldFile(const QString& path, const QString& key = {}, bool sortKeys = false)
{
    Database d = Database::create(path, key);
    QString table
        = R"(CREATE TABLE "CLIENTES" ("NUMERO" INTEGER PRIMARY KEY AUTOINCREMENT, )"
          R"("CLIENTE" VARCHAR(50) COLLATE ES NOT NULL, "CP" VARCHAR(5) COLLATE ES, "NOTAS" LONGTEXT COLLATE ES))";
    QString view = R"(CREATE VIEW "DESDE_B" AS SELECT "CLIENTE" FROM "CLIENTES" WHERE "CLIENTE" >= 'b' COLLATE ES)";
    if (sortKeys) {
        // QString::replace changes every occurrence: three columns in the table and one comparison
        // in the view, which is why the migrated schema later holds exactly four COLLATE NOCASE.
        table.replace("COLLATE ES", "COLLATE NOCASE");
        view.replace("COLLATE ES", "COLLATE NOCASE");
    }
    d.execute(table);
    // Both indexes carry the table name and a "$" before the index name; callers ask for them as
    // ICLIENTE and ICP.
    d.execute(sortKeys ? R"(CREATE INDEX "CLIENTES$ICLIENTE" ON "CLIENTES" (es_key("CLIENTE")))"
                       : R"(CREATE INDEX "CLIENTES$ICLIENTE" ON "CLIENTES" ("CLIENTE"))");
    d.execute(sortKeys ? R"(CREATE UNIQUE INDEX "CLIENTES$ICP" ON "CLIENTES" (es_key("CP"), es_key("CLIENTE")))"
                       : R"(CREATE UNIQUE INDEX "CLIENTES$ICP" ON "CLIENTES" ("CP", "CLIENTE"))");
    d.execute(view);
    Transaction tx(d);
    // Stored out of order, so that an order read back comes from the index or a sort.
    for (int i = kOrdered.size() - 1; i >= 0; --i)
        d.execute(R"(INSERT INTO "CLIENTES" ("CLIENTE", "CP", "NOTAS") VALUES (?, ?, ?))",
                  {Value(kOrdered[i]), Value(QStringLiteral("0800%1").arg(i % 2)), Value(kOrdered[i].toUpper())});
    tx.commit();
}

// What a plain connection (a stock shell) makes of a statement: empty when it ran, else
// SQLite's message.
QString plainRun(const QString& path, const char* sql)
{
    sqlite3* raw = nullptr;
    // No collation or function is registered on this handle, so any statement that needs ES,
    // SPANISH or es_key fails. The result of the open is not checked.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    // sqlite3_exec fills error when it has a message; otherwise the generic text for the return
    // code is used.
    const QString out = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : sqlite3_errstr(rc));
    // sqlite3_free accepts a null pointer, so this also runs on success.
    sqlite3_free(error);
    sqlite3_close_v2(raw);
    return out;
}

std::string stockFailures(const QString& path, const QByteArray& key = {})
{
    // The failures are joined into one string so that a failed EXPECT_EQ against "" prints all of
    // them.
    return testing_support::stockReadFailures(path, key).join('\n').toStdString();
}

QString schemaText(Database& d)
{
    // Every schema statement (tables, indexes, view) is folded into a single string, so a test can
    // search or count text across the whole schema.
    Recordset rs = d.openRecordset("SELECT group_concat(sql, ';') FROM sqlite_master", RecordsetType::Snapshot);
    return rs.value(0).toString();
}

// SQLite raises schema_version at each schema change. Comparing it before and after an open shows
// whether that open rewrote anything.
int schemaVersion(Database& d) { return d.scalar("PRAGMA schema_version").toInt(); }

QStringList names(Recordset rs)
{
    QStringList out;
    // The recordset is taken by value and walked from its first row to eof, collecting only the
    // CLIENTE field.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value("CLIENTE").toString();
    return out;
}

// What our connection reads: every order and comparison the programs rely on.
void expectSpanishRules(Database& d)
{
    EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
    // Four routes to the same order: a table open with a sort, plain SQL ORDER BY, the view, and a
    // table-type set walked on its index.
    EXPECT_EQ(names(d.openRecordset("CLIENTES", Condition(), {Sort{"CLIENTE", false}})), kOrdered);
    EXPECT_EQ(names(d.openRecordset("SELECT CLIENTE FROM CLIENTES ORDER BY CLIENTE", RecordsetType::Snapshot)),
              kOrdered);
    EXPECT_EQ(names(d.openRecordset("SELECT CLIENTE FROM DESDE_B ORDER BY CLIENTE", RecordsetType::Snapshot)),
              kOrdered.mid(3));
    Recordset t = d.openRecordset("CLIENTES", RecordsetType::Table);
    t.setIndex("ICLIENTE");
    EXPECT_EQ(names(t), kOrdered);
    // Equality ignores case: the upper-case ÑANDÚ finds the stored ñandú.
    ASSERT_TRUE(t.seek("=", {Value("ÑANDÚ")}));
    EXPECT_EQ(t.value("CLIENTE").toString(), "ñandú");
    ASSERT_TRUE(t.seek(">=", {Value("b")}));
    // ">=" stops at the first name not below 'b'. The "a" names come before it, so the seek lands
    // on Nube.
    EXPECT_EQ(t.value("CLIENTE").toString(), "Nube");
    // On two fields, postal code then name: 08000 holds the names in even places, 08001 the rest.
    Recordset byCode = d.openRecordset("CLIENTES", RecordsetType::Table);
    byCode.setIndex("ICP");
    struct Seek {
        const char* op;
        ValueList key;
        const char* found; // nullptr: no match
    };
    // 08000 holds ábaco, azul, ñandú, perez and Zamora; 08001 holds Árbol, Nube, oso and PÉREZ. A
    // key with only the code matches the first name of that group. Past the end of 08000 the seek
    // moves on to Árbol. ARBOL sorts before Árbol because the accent only breaks the tie, so "<="
    // finds nothing in 08001 and falls back to Zamora. PÉREZ is last overall, so ">" on it finds
    // nothing.
    const Seek seeks[] = {
        {"=", {Value("08001"), Value("nube")}, "Nube"},   {"=", {Value("08001")}, "Árbol"},
        {">=", {Value("08000"), Value("b")}, "ñandú"},    {">", {Value("08000"), Value("Zamora")}, "Árbol"},
        {"<", {Value("08001"), Value("b")}, "Árbol"},     {"<=", {Value("08001"), Value("ARBOL")}, "Zamora"},
        {">", {Value("08001"), Value("PÉREZ")}, nullptr},
    };
    for (const Seek& s : seeks) {
        const QString where = QString::fromUtf8(s.op) + " " + s.key.back().toString();
        ASSERT_EQ(byCode.seek(QString::fromUtf8(s.op), s.key), s.found != nullptr) << where.toStdString();
        if (s.found) {
            EXPECT_EQ(byCode.value("CLIENTE").toString(), QString::fromUtf8(s.found)) << where.toStdString();
        }
    }
    struct Equal {
        const char* typed;
        int rows;
    };
    for (const Equal& e :
         {Equal{"ÁRBOL", 1}, Equal{"PEREZ", 1}, Equal{"pérez", 1}, Equal{"arbol", 0}, Equal{"nandu", 0}}) {
        EXPECT_EQ(
            d.scalar("SELECT count(*) FROM CLIENTES WHERE CLIENTE = ?", {Value(QString::fromUtf8(e.typed))}).toInt(),
            e.rows)
            << e.typed;
        EXPECT_EQ(d.openRecordset("CLIENTES", eq("CLIENTE", QString::fromUtf8(e.typed))).recordCount(), e.rows)
            << e.typed;
    }
}

} // namespace

TEST(TextCollationRename, RenamesOnlyTheCollationName)
{
    struct Case {
        const char* sql;
        const char* renamed;
    };
    // Only a COLLATE keyword followed by the token ES is renamed, in any letter case, quoting or
    // spacing, and even with a comment in between. A null expected value means the text must come
    // back unchanged: other collations, ES inside literals, quoted names and comments, and an
    // unclosed literal.
    const Case cases[] = {
        {R"("A" VARCHAR(5) COLLATE ES NOT NULL)", R"("A" VARCHAR(5) COLLATE NOCASE NOT NULL)"},
        {"a TEXT collate es, b TEXT COLLATE \"Es\"", "a TEXT collate NOCASE, b TEXT COLLATE NOCASE"},
        {"a COLLATE 'ES', b COLLATE [ES], c COLLATE `ES`", "a COLLATE NOCASE, b COLLATE NOCASE, c COLLATE NOCASE"},
        {"a COLLATE /* old */ ES,\nb COLLATE\n\tES", "a COLLATE /* old */ NOCASE,\nb COLLATE\n\tNOCASE"},
        {"x >= 'b' COLLATE ES)", "x >= 'b' COLLATE NOCASE)"},
        // Left alone: other collations, other words, and text inside literals, names and comments.
        {"a COLLATE ESP, b COLLATE NOCASE, c COLLATE BINARY", nullptr},
        {"a DEFAULT 'COLLATE ES', \"COLLATE ES\" TEXT, [COLLATE ES] TEXT", nullptr},
        {"a DEFAULT 'it''s COLLATE ES', b -- COLLATE ES\n, c /* COLLATE ES */ TEXT", nullptr},
        {"X_COLLATE ES, \"COLLATE\" ES", nullptr},
        {"CREATE TABLE t (x TEXT DEFAULT 'unclosed COLLATE ES", nullptr},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(detail::withTextCollationRenamed(sql), c.renamed ? QString::fromUtf8(c.renamed) : sql) << c.sql;
    }
}

TEST(IndexTerms, FieldsBareOrThroughTheKey)
{
    struct Case {
        const char* sql;
        QStringList fields;
        QList<bool> keyed;
        QStringList collations;
    };
    // Fields come back unquoted, with a doubled quote undone (x"y). An es_key(...) wrapper in any
    // case and spacing marks a term as keyed. A collation is kept as written. Any other expression
    // gives an empty field. A statement that is not an index, or is cut off before its closing
    // parenthesis, gives no terms.
    const Case cases[] = {
        {R"(CREATE INDEX "T$I" ON "T" ("A", "B"))", {"A", "B"}, {false, false}, {"", ""}},
        {R"(CREATE UNIQUE INDEX "T$I" ON "T" (es_key("A"), "N", ES_KEY ( "B" )))",
         {"A", "N", "B"},
         {true, false, true},
         {"", "", ""}},
        {R"(CREATE INDEX i ON [my (t] (a COLLATE "Es" DESC, "x""y" ASC))", {"a", "x\"y"}, {false, false}, {"Es", ""}},
        {"CREATE INDEX \"on(\" ON t /* ( */ (lower(a), es_key(a || b), a + 1) WHERE a > 0",
         {"", "", ""},
         {false, false, false},
         {"", "", ""}},
        {"CREATE TABLE t (a TEXT)", {}, {}, {}},
        {"CREATE INDEX i ON t (a", {}, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<detail::IndexTerm> terms = detail::indexTerms(QString::fromUtf8(c.sql));
        QStringList fields, collations;
        QList<bool> keyed;
        for (const detail::IndexTerm& t : terms) {
            fields << t.field;
            keyed << t.keyed;
            collations << t.collation;
        }
        EXPECT_EQ(fields, c.fields) << c.sql;
        EXPECT_EQ(keyed, c.keyed) << c.sql;
        EXPECT_EQ(collations, c.collations) << c.sql;
    }
}

TEST_F(DbTest, AnOldFileIsMigratedOnOpenAndKeepsItsOrderAndIndexes)
{
    const QString path = file("DATOS.MDB");
    writeOldFile(path);
    // Before migration a stock reader trips over the unknown ES collation.
    EXPECT_TRUE(testing_support::stockReadFailures(path).join('\n').contains("no such collation sequence: ES"));
    int before = 0;
    {
        sqlite3* raw = nullptr;
        // schema_version is read through a separate read-only handle so that the value comes from
        // before our own open.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA schema_version", -1, &s, nullptr);
        sqlite3_step(s);
        before = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close_v2(raw);
    }

    Database d = Database::open(path);
    const QString schema = schemaText(d);
    EXPECT_FALSE(schema.contains("COLLATE ES", Qt::CaseInsensitive)) << schema.toStdString();
    EXPECT_EQ(schema.count("COLLATE NOCASE"), 4) << schema.toStdString();
    // The columns become NOCASE, while each index term now names SPANISH explicitly, so index
    // order no longer depends on the column's own collation.
    EXPECT_TRUE(schema.contains(R"(CREATE INDEX "CLIENTES$ICLIENTE" ON "CLIENTES" ("CLIENTE" COLLATE SPANISH))"))
        << schema.toStdString();
    EXPECT_TRUE(schema.contains(
        R"(CREATE UNIQUE INDEX "CLIENTES$ICP" ON "CLIENTES" ("CP" COLLATE SPANISH, "CLIENTE" COLLATE SPANISH))"))
        << schema.toStdString();
    const int migrated = schemaVersion(d);
    EXPECT_GT(migrated, before);
    // Callers see the indexes as they were declared.
    const TableDef def = d.tableDef("CLIENTES");
    ASSERT_EQ(def.indexes.size(), 2);
    EXPECT_EQ(def.index("ICLIENTE")->fields, QStringList{"CLIENTE"});
    EXPECT_EQ(def.index("ICP")->fields, (QStringList{"CP", "CLIENTE"}));
    EXPECT_TRUE(def.index("ICP")->unique);
    expectSpanishRules(d);
    // After migration the stock readers report nothing, so a plain shell can read the file.
    EXPECT_EQ(stockFailures(path), "");
    EXPECT_EQ(testing_support::stockKeyedIndexProblems(path).join('\n').toStdString(), "");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM CLIENTES").toInt(), kOrdered.size());

    // Written after the migration, through the migrated schema: still one order.
    d.execute("INSERT INTO CLIENTES (CLIENTE) VALUES (?)", {Value("Ñu")});
    EXPECT_EQ(names(d.openRecordset("SELECT CLIENTE FROM CLIENTES WHERE CLIENTE > 'n' ORDER BY CLIENTE",
                                    RecordsetType::Snapshot)),
              (QStringList{"Nube", "ñandú", "Ñu", "oso", "perez", "PÉREZ", "Zamora"}));
    EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
    d.close();

    // A second open finds nothing to do.
    Database again = Database::open(path);
    // An unchanged schema_version shows that the second open wrote nothing.
    EXPECT_EQ(schemaVersion(again), migrated);
}

TEST_F(DbTest, AFileIndexedBySortKeysIsMigratedOnOpen)
{
    const QString path = file("DATOS.MDB");
    writeOldFile(path, {}, true);
    // Every index over an expression is written again at every update, whatever it changes.
    EXPECT_TRUE(plainRun(path, R"(UPDATE "CLIENTES" SET "NOTAS" = 'x' WHERE rowid = -1)").contains("es_key"));
    Database d = Database::open(path);
    const QString schema = schemaText(d);
    // No es_key expression survives the rewrite; the unique index becomes the same two-column
    // SPANISH index as in the older kind of file.
    EXPECT_FALSE(schema.contains("es_key", Qt::CaseInsensitive)) << schema.toStdString();
    EXPECT_TRUE(schema.contains(
        R"(CREATE UNIQUE INDEX "CLIENTES$ICP" ON "CLIENTES" ("CP" COLLATE SPANISH, "CLIENTE" COLLATE SPANISH))"))
        << schema.toStdString();
    const TableDef def = d.tableDef("CLIENTES");
    EXPECT_EQ(def.index("ICP")->fields, (QStringList{"CP", "CLIENTE"}));
    EXPECT_TRUE(def.index("ICP")->unique);
    expectSpanishRules(d);
    EXPECT_EQ(testing_support::stockKeyedIndexProblems(path).join('\n').toStdString(), "");
    const int migrated = schemaVersion(d);
    d.close();
    Database again = Database::open(path);
    EXPECT_EQ(schemaVersion(again), migrated);
}

// The rebuild tells its progress to a listening scope, from 0 to 100 and never back; an open
// that changes nothing, or one nobody listens to, tells nothing.
TEST_F(DbTest, TheRebuildOfAnOlderFileTellsItsProgress)
{
    const QString path = file("DATOS.MDB");
    writeOldFile(path, {}, true);
    std::vector<int> told;
    {
        // The scope collects every percent reported while it is alive, and it stops listening at
        // the end of the block.
        const UpgradeProgressScope scope([&told](int percent) { told.push_back(percent); });
        Database d = Database::open(path);
        EXPECT_FALSE(schemaText(d).contains("es_key", Qt::CaseInsensitive));
    }
    // At least three reports: the 0, some middle step, and the 100.
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), 100);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // Once the scope has ended, nobody is listed as watching.
    EXPECT_FALSE(upgradeWatched());

    told.clear();
    {
        const UpgradeProgressScope scope([&told](int percent) { told.push_back(percent); });
        Database again = Database::open(path);
    }
    // The file is already migrated, so this open reports nothing.
    EXPECT_TRUE(told.empty());

    const QString unheard = file("OTRO.MDB");
    writeOldFile(unheard, {}, true);
    // With no scope alive the migration still runs; it just reports to nobody.
    Database d = Database::open(unheard);
    EXPECT_FALSE(schemaText(d).contains("es_key", Qt::CaseInsensitive));
}

// An update writes only the indexes of the columns it changes: a plain connection, which
// lacks our collation, may change a column no index holds, never one a text index holds.
TEST_F(DbTest, AnUpdateWritesOnlyTheIndexesOfTheColumnsItChanges)
{
    for (const bool sortKeys : {false, true}) {
        SCOPED_TRACE(sortKeys);
        const QString path = file(sortKeys ? "keyed.mdb" : "old.mdb");
        writeOldFile(path, {}, sortKeys);
        // The open migrates the file; it is closed at once so that the plain connection below can
        // write.
        Database::open(path).close();
        // NOTAS is in no index, so the plain connection can rewrite every row even without
        // SPANISH.
        EXPECT_EQ(plainRun(path, R"(UPDATE "CLIENTES" SET "NOTAS" = 'nota ' || "NOTAS")"), "");
        for (const char* write : {R"(UPDATE "CLIENTES" SET "CLIENTE" = 'x' WHERE rowid = -1)",
                                  R"(UPDATE "CLIENTES" SET "CP" = 'x' WHERE rowid = -1)"})
            EXPECT_EQ(plainRun(path, write), "no such collation sequence: SPANISH") << write;
        Database d = Database::open(path);
        expectSpanishRules(d);
        // Every row is counted, which shows that the plain update reached each one and that our
        // connection still reads the file afterwards.
        EXPECT_EQ(d.scalar(R"(SELECT count(*) FROM "CLIENTES" WHERE "NOTAS" LIKE 'nota *')").toInt(), kOrdered.size());
    }
}

TEST_F(DbTest, AnEncryptedOldFileMigratesUnderItsKey)
{
    const QString path = file("colektra.dat");
    writeOldFile(path, "TqWoRnP7Lc4vB");
    // Even with the right key, a stock reader fails on the unmigrated schema.
    EXPECT_FALSE(testing_support::stockReadFailures(path, "TqWoRnP7Lc4vB").isEmpty());
    Database d = Database::open(path, OpenMode::Exclusive, "TqWoRnP7Lc4vB");
    EXPECT_FALSE(schemaText(d).contains("COLLATE ES", Qt::CaseInsensitive));
    expectSpanishRules(d);
    d.close();
    // After the migration the encrypted file reads cleanly under the same key.
    EXPECT_EQ(stockFailures(path, "TqWoRnP7Lc4vB"), "");
    EXPECT_EQ(testing_support::stockKeyedIndexProblems(path, "TqWoRnP7Lc4vB").join('\n').toStdString(), "");
}

TEST_F(DbTest, AFileThatCannotBeWrittenNowOpensUnmigratedAndWorks)
{
    // Another connection holds the file: writing, or in the middle of a read.
    const char* holders[] = {"BEGIN IMMEDIATE", "SELECT * FROM CLIENTES"};
    for (const char* holding : holders) {
        SCOPED_TRACE(holding);
        // The bool argument gives held1.mdb for BEGIN IMMEDIATE and held0.mdb for the SELECT, so
        // each run gets a fresh file.
        const QString path = file(QStringLiteral("held%1.mdb").arg(holding[0] == 'B'));
        writeOldFile(path);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* hold = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(other, holding, -1, &hold, nullptr), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock. The SELECT steps to its first row and stays open,
        // keeping a read in progress.
        ASSERT_NE(sqlite3_step(hold), SQLITE_ERROR);
        {
            Database d = Database::open(path);
            // The open does not fail on the locked file. It keeps the old ES schema and still
            // answers by the Spanish rules.
            EXPECT_TRUE(schemaText(d).contains("COLLATE ES"));
            expectSpanishRules(d);
        }
        sqlite3_finalize(hold);
        // Finalizing the statement and rolling back release both kinds of hold before the handle
        // closes.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);

        // Once nobody holds it, the next open migrates it.
        Database d = Database::open(path);
        EXPECT_FALSE(schemaText(d).contains("COLLATE ES"));
        expectSpanishRules(d);
    }

    // A handle that may not write leaves the schema as it was.
    const QString path = file("readonly.mdb");
    writeOldFile(path);
    sqlite3* readOnly = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &readOnly, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // On a handle opened read-only, the migration reports false.
    EXPECT_FALSE(detail::migrateTextSchema(readOnly));
    sqlite3_close_v2(readOnly);
    // The file still fails stock reads, which shows it was left as it was.
    EXPECT_FALSE(testing_support::stockReadFailures(path).isEmpty());
}

TEST_F(DbTest, CompactionAndChangeOfKeyCopyTheMigratedSchema)
{
    const QString path = file("DATOS.MDB");
    writeOldFile(path);
    // The compacted file must keep the migrated schema, since a stock reader finds nothing to
    // complain about.
    Database::compact(path);
    EXPECT_EQ(stockFailures(path), "");
    // The key changes from none to "nueva"; a stock reader using the new key must also read the
    // file cleanly.
    Database::changeKey(path, {}, "nueva");
    EXPECT_EQ(stockFailures(path, "nueva"), "");
    Database d = Database::open(path, OpenMode::Shared, "nueva");
    expectSpanishRules(d);
}

TEST_F(DbTest, SeekFiltersAndSortsOnTextUseTheIndex)
{
    const QString path = file("DATOS.MDB");
    writeOldFile(path);
    Database d = Database::open(path);
    // The raw handle lets the test trace the statements our recordsets send and ask SQLite for
    // their plans.
    sqlite3* handle = d.connection()->handle();
    Recordset t = d.openRecordset("CLIENTES", RecordsetType::Table);
    t.setIndex("ICLIENTE");
    Recordset byCode = d.openRecordset("CLIENTES", RecordsetType::Table);
    byCode.setIndex("ICP");
    struct Case {
        const char* what;
        const char* index;
        bool sorted; // the order comes from the index, no sort of its own
        std::function<void()> read;
    };
    const Case cases[] = {
        {"seek", "ICLIENTE", true, [&] { t.seek("=", {Value("azul")}); }},
        {"seek backward", "ICLIENTE", true, [&] { t.seek("<", {Value("azul")}); }},
        {"seek on two fields", "ICP", true,
         [&] {
             byCode.seek("=", {Value("08001"), Value("Nube")});
         }},
        {"seek a range on two fields", "ICP", true,
         [&] {
             byCode.seek(">=", {Value("08001"), Value("b")});
         }},
        {"filter", "ICLIENTE", false, [&] { d.openRecordset("CLIENTES", eq("CLIENTE", "azul")); }},
        {"range", "ICLIENTE", false, [&] { d.openRecordset("CLIENTES", ge("CLIENTE", "b") && lt("CLIENTE", "o")); }},
        {"range and another condition", "ICLIENTE", false,
         [&] { d.openRecordset("CLIENTES", ge("CLIENTE", "b") && isNotNull("NOTAS") && le("CLIENTE", "p")); }},
        {"sort", "ICLIENTE", true,
         [&] {
             d.openRecordset("CLIENTES", Condition(), {Sort{"CLIENTE", false}});
         }},
        {"index order", "ICP", true,
         [&] {
             Recordset r = d.openRecordset("CLIENTES", RecordsetType::Table);
             r.setIndex("ICP");
             r.value("CLIENTE"); // a table-type set reads its first page when its rows are asked for
         }},
    };
    for (const Case& c : cases) {
        QStringList statements;
        sqlite3_trace_v2(
            handle, SQLITE_TRACE_STMT,
            [](unsigned, void* list, void*, void* sql) {
                static_cast<QStringList*>(list)->append(QString::fromUtf8(static_cast<const char*>(sql)));
                return 0;
            },
            &statements);
        c.read();
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        // The statements that select or order by the name.
        static const QRegularExpression clause(QStringLiteral("\\b(WHERE|ORDER BY)\\b.*\"CLIENTE\""));
        statements = statements.filter(clause);
        ASSERT_FALSE(statements.isEmpty()) << c.what;
        for (const QString& sql : std::as_const(statements)) {
            QStringList plan;
            sqlite3_stmt* s = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(handle, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &s, nullptr),
                      SQLITE_OK);
            while (sqlite3_step(s) == SQLITE_ROW)
                plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
            sqlite3_finalize(s);
            const QString text = plan.join(" | ");
            // The plan must use the expected index by its stored name, CLIENTES$ plus the index
            // name.
            EXPECT_TRUE(text.contains(QStringLiteral("INDEX CLIENTES$") + c.index))
                << c.what << ": " << sql.toStdString() << " -> " << text.toStdString();
            if (c.sorted) {
                // A TEMP B-TREE in the plan would mean a separate sort step. Filter cases do not
                // promise an order, so they skip this check.
                EXPECT_FALSE(text.contains("TEMP B-TREE")) << c.what << ": " << text.toStdString();
            }
        }
    }
}

TEST_F(DbTest, AFailedRebuildOfTheIndexesLeavesTheOldSchemaWhole)
{
    const QString path = file("DATOS.MDB");
    writeOldFile(path);
    QStringList before;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    auto schema = [&] {
        QStringList rows;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_master ORDER BY rowid", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return rows;
    };
    before = schema();
    // Our text collation under its old name only: the indexes cannot be made in ours.
    sqlite3_create_collation_v2(
        raw, "ES", SQLITE_UTF8, nullptr,
        [](void*, int na, const void* a, int nb, const void* b) {
            return detail::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
        },
        nullptr);
    // stderr is captured so the test can check that the failure is reported with the "nothing is
    // lost" wording.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(detail::migrateTextSchema(raw));
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("nothing is lost"), std::string::npos) << warning;
    // Autocommit being on means the failed migration left no transaction open.
    EXPECT_TRUE(sqlite3_get_autocommit(raw));
    // Every schema row is identical to the one read before the attempt.
    EXPECT_EQ(schema(), before);
    sqlite3_close_v2(raw);

    // Our own connection then finds the file as it was, and migrates it.
    Database d = Database::open(path);
    expectSpanishRules(d);
    EXPECT_FALSE(schemaText(d).contains("COLLATE ES"));
}

TEST_F(DbTest, ATextKeyOtherTablesRelateToKeepsItsIndexOnTheBareColumn)
{
    const QString path = file("DATOS.MDB");
    {
        Database d = Database::create(path);
        d.execute(
            R"(CREATE TABLE "PAISES" ("CODIGO" VARCHAR(3) COLLATE ES NOT NULL, "NOMBRE" VARCHAR(30) COLLATE ES))");
        d.execute(R"(CREATE UNIQUE INDEX "PAISES$ICODIGO" ON "PAISES" ("CODIGO"))");
        d.execute(R"(CREATE INDEX "PAISES$INOMBRE" ON "PAISES" ("NOMBRE"))");
        d.execute(R"(CREATE TABLE "SEDES" ("PAIS" VARCHAR(3) COLLATE ES REFERENCES "PAISES" ("CODIGO")))");
        d.execute(R"(INSERT INTO "PAISES" VALUES ('ESP', 'España'))");
    }
    Database d = Database::open(path);
    const QString schema = schemaText(d);
    // CODIGO, which SEDES references, keeps its index on the bare column with no COLLATE SPANISH;
    // NOMBRE, which nothing references, gets the new collation.
    EXPECT_TRUE(schema.contains(R"(ON "PAISES" ("CODIGO"))")) << schema.toStdString();
    EXPECT_TRUE(schema.contains(R"(ON "PAISES" ("NOMBRE" COLLATE SPANISH))")) << schema.toStdString();
    // The relation still holds: a row that points to a country, and one that points nowhere.
    d.execute(R"(INSERT INTO "SEDES" VALUES ('ESP'))");
    // The reference is still enforced after the migration: a code that no country has is refused
    // with RelatedRecordRequired.
    EXPECT_DB_ERROR(d.execute(R"(INSERT INTO "SEDES" VALUES ('XXX'))"), RelatedRecordRequired);

    // New relations are never made to a text key.
    TableDef paises;
    paises.name = "MONEDAS";
    paises.fields = {FieldDef("CODIGO", FieldType::Text, 3)};
    paises.indexes = {IndexDef{"ICODIGO", {"CODIGO"}, true}};
    d.createTable(paises);
    TableDef precios;
    precios.name = "PRECIOS";
    precios.fields = {FieldDef("MONEDA", FieldType::Text, 3)};
    precios.relations = {RelationDef{{"MONEDA"}, "MONEDAS", {"CODIGO"}, false, false}};
    // A relation whose target is a text field is refused with InvalidArgument, and no PRECIOS
    // table is left behind.
    EXPECT_DB_ERROR(d.createTable(precios), InvalidArgument);
    EXPECT_FALSE(d.hasTable("PRECIOS"));
}
