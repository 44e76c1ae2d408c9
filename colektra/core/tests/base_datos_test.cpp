/*
 * Exercises the code that creates, opens, closes, compacts and queries the program's keyed SQLite
 * files, each test inside a temporary home. Before and after each test the fixture resets the
 * shared program state. It then builds colektra.dat with the collection tables under the key that
 * `claveBaseDatos` gives. Its helpers fill Monedas inside one transaction and count rows, so tests
 * can check row totals after deletes and compaction. Together the tests pin down the failures
 * these calls report: missing file, wrong key, file in use and a missing table.
 */
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/instalacion.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/settings/ini_file.h"
#include "platform/testing/stock_reader.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace colektra;

namespace {

class BaseDatosTest : public ::testing::Test {
protected:
    // The reset runs on both sides of each test so no test starts from what another left in the
    // shared program object.
    BaseDatosTest() { programa().reiniciar(); }
    ~BaseDatosTest() override { programa().reiniciar(); }

    QString dat() const { return home.file("colektra.dat"); }

    // The key is read when the file is made. A later change to colektra.ini therefore leaves the
    // file under the old key, which is how the wrong-key tests get a mismatch.
    void createDat() { crearBaseDatos(dat(), claveBaseDatos(), tablasColecciones(), true); }

    void addCoins(db::Database& base, int n)
    {
        // Every row goes in under one transaction and is kept only by the commit at the end.
        db::Transaction tx(base);
        db::Recordset rs = base.openRecordset("Monedas");
        for (int i = 1; i <= n; ++i) {
            rs.addNew();
            // Zero-padding to four digits makes text order match number order: M0002 sorts before
            // M0010, and M0100 is the hundredth row.
            rs["Referencia"] = QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0'));
            // Row i gets 1.5·i, so i = 100 gives 150.0. Deleting Valor > 150 out of 300 rows
            // removes i = 101..300 and leaves 100.
            rs["Valor"] = 1.5 * i;
            // Only even rows are marked repeated: of four rows, M0002 and M0004.
            rs["Repetida"] = (i % 2 == 0);
            rs.update();
        }
        tx.commit();
    }

    static int countRows(db::Database& base, const QString& table)
    {
        // The table name is pasted into the SQL text, so only fixed names from the tests are
        // passed here.
        return base.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    testing_support::TempHome home{"colektra"};
};

// True when the file opens as a plain, unencrypted SQLite database.
bool readableWithoutKey(const QString& path)
{
    // The handle starts null so that closing it is harmless if the open never set it;
    // sqlite3_close on null does nothing.
    sqlite3* h = nullptr;
    // An open can succeed without touching the file. Reading sqlite_master forces SQLite to parse
    // the header, which fails when the pages are encrypted.
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

} // namespace

TEST_F(BaseDatosTest, TheDatabaseIsMadeWithItsTablesAndFixedRowsUnderTheKey)
{
    createDat();
    // Plain SQLite must not read the new file, and no leftover .nuevo file may remain beside it.
    EXPECT_FALSE(readableWithoutKey(dat()));
    EXPECT_FALSE(QFile::exists(dat() + ".nuevo"));

    db::Database base;
    ASSERT_TRUE(AbrirBaseDatos(base, dat(), false));
    QStringList expected{"Monedas", "Billetes", "Sellos", "Paises", "MonedasNacionales"};
    // The expected order is the five collection tables first, then the lookup tables: 5 + 17 = 22
    // names in all.
    expected += tablasDeConsulta();
    EXPECT_EQ(base.tableNames(), expected);
    EXPECT_EQ(tablasDeConsulta().size(), 17);
    for (const QString& t : tablasDeConsulta()) {
        const db::TableDef def = base.tableDef(t);
        // Each lookup table holds exactly a five-character COD and a Nombre; the table name goes
        // into the failure message.
        ASSERT_EQ(def.fields.size(), 2) << t.toStdString();
        EXPECT_EQ(def.fields[0].name, "COD");
        EXPECT_EQ(def.fields[0].size, 5);
        EXPECT_EQ(def.fields[1].name, "Nombre");
    }
    EXPECT_EQ(base.tableDef("Monedas").fields.size(), 25);
    EXPECT_EQ(base.tableDef("Billetes").fields.size(), 22);
    EXPECT_EQ(base.tableDef("Sellos").fields.size(), 30);
    EXPECT_EQ(base.tableDef("MonedasNacionales").field("EsMonNac")->type, db::FieldType::Boolean);
    // EstadosConservacion is the one lookup table checked for fixed rows: three of them, with COD
    // 00002 naming this state.
    EXPECT_EQ(base.scalar("SELECT Nombre FROM EstadosConservacion WHERE COD = ?", {db::Value("00002")}).toString(),
              "MBC (Muy bien conservada)");
    EXPECT_EQ(countRows(base, "EstadosConservacion"), 3);
    EXPECT_EQ(countRows(base, "Monedas"), 0);
}

TEST_F(BaseDatosTest, TheStockSqlcipherShellCountsAndSortsEveryTableUnderTheKey)
{
    // The databases the first start installs, read under the key without any collation of ours.
    ASSERT_TRUE(instalarFicherosDistribuidos(home.path()));
    // The stock reader is handed the key as UTF-8 bytes.
    const QByteArray key = claveBaseDatos().toUtf8();
    for (const char* name : {"colektra.dat", "colektra.prn", "colektra.act"})
        EXPECT_EQ(testing_support::stockReadFailures(home.file(name), key).join('\n').toStdString(), "") << name;
    // With a coin on file, the stock shell finds it by reference and cannot write beside our indexes.
    {
        // The block closes this handle before the stock shell reads the file, so the new row is on
        // disk.
        db::Database base = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
        db::Recordset rs = base.openRecordset("Monedas");
        rs.addNew();
        // A reference with Ñ, ñ and º tests that sorting non-ASCII text needs no collation of the
        // program's own.
        rs["Referencia"] = QString::fromUtf8("Ñ-Peseta año 1º");
        rs.update();
    }
    EXPECT_EQ(testing_support::stockReadFailures(home.file("colektra.dat"), key).join('\n').toStdString(), "");
    // With a row on file, the stock shell must report no trouble with the keyed indexes.
    EXPECT_EQ(testing_support::stockKeyedIndexProblems(home.file("colektra.dat"), key).join('\n').toStdString(), "");
    db::Database base = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
    EXPECT_EQ(base.scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(BaseDatosTest, OpeningGivesTheErrorWithItsReasonAndAWrongKeyIsRefused)
{
    db::Database base;
    std::optional<db::Error> error;
    // Before the file exists the open fails, and the error carries a nonzero number and a text.
    EXPECT_FALSE(AbrirBaseDatos(base, dat(), false, &error));
    ASSERT_TRUE(error);
    EXPECT_NE(error->number(), 0);
    EXPECT_FALSE(error->description().isEmpty());
    // With no error pointer the call still just returns false.
    EXPECT_FALSE(AbrirBaseDatos(base, dat(), false)); // the error is not asked for

    createDat();
    error.reset();
    ASSERT_TRUE(AbrirBaseDatos(base, dat(), false, &error));
    EXPECT_FALSE(error);
    base.close();

    {
        settings::IniFile ajustes;
        // The key comes from colektra.ini. After this write `claveBaseDatos` returns the new text,
        // which differs from the one the file was made under.
        ASSERT_TRUE(ajustes.load(home.file("colektra.ini")));
        ajustes.setValue("BaseDatos", "Clave", "otra clave");
        ASSERT_TRUE(ajustes.save(home.file("colektra.ini")));
    }
    EXPECT_EQ(claveBaseDatos(), "otra clave");
    db::Database other;
    EXPECT_FALSE(AbrirBaseDatos(other, dat(), false, &error));
    ASSERT_TRUE(error);
    // A key mismatch is reported as InvalidPassword with the library's own text, and the handle
    // stays closed.
    EXPECT_EQ(error->number(), db::InvalidPassword);
    EXPECT_EQ(error->description(), db::errorText(db::InvalidPassword));
    EXPECT_FALSE(other.isOpen());

    QFile::remove(home.file("colektra.ini"));
    error.reset();
    // With colektra.ini gone, the key falls back to one that opens the file again, so it matches
    // the key used by `createDat`.
    EXPECT_TRUE(AbrirBaseDatos(other, dat(), false, &error));
    EXPECT_FALSE(error);
}

TEST_F(BaseDatosTest, AnExclusiveOpenFailsWhileAnotherHasTheFileAndSaysWhy)
{
    createDat();
    db::Database shared;
    ASSERT_TRUE(AbrirBaseDatos(shared, dat(), false));
    db::Database second;
    // Shared opens can stack. The second is closed so that only `shared` holds the file when the
    // exclusive open is tried.
    EXPECT_TRUE(AbrirBaseDatos(second, dat(), false));
    second.close();
    db::Database exclusive;
    std::optional<db::Error> error;
    EXPECT_FALSE(AbrirBaseDatos(exclusive, dat(), true, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), db::FileInUse);
    // The FileInUse text names the file so the user can tell which one is busy.
    EXPECT_TRUE(error->description().contains("colektra.dat")) << error->description().toStdString();
    EXPECT_FALSE(exclusive.isOpen());
    EXPECT_TRUE(CerrarBaseDatos(shared));
    EXPECT_FALSE(shared.isOpen());
    // Once `CerrarBaseDatos` has released the last shared handle, the exclusive open succeeds.
    EXPECT_TRUE(AbrirBaseDatos(exclusive, dat(), true));
}

TEST_F(BaseDatosTest, CompactionKeepsEveryRowAndTheKey)
{
    createDat();
    {
        db::Database base;
        ASSERT_TRUE(AbrirBaseDatos(base, dat(), false));
        addCoins(base, 300);
        base.execute("DELETE FROM Monedas WHERE Valor > ?", {db::Value(150.0)});
        // 300 rows added, 200 removed: 100 remain, which leaves free pages for compaction to
        // reclaim.
        ASSERT_EQ(countRows(base, "Monedas"), 100);
    }
    const qint64 before = QFileInfo(dat()).size();
    // An unrelated file in the same folder checks that compaction only replaces colektra.dat and
    // deletes nothing else.
    QFile stray(home.file("colektra.aux"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("not ours");
    stray.close();

    ASSERT_TRUE(CompactarBaseDatos(dat()));
    // Compaction may not grow the file, and the result must still be unreadable without the key.
    EXPECT_LE(QFileInfo(dat()).size(), before);
    EXPECT_FALSE(readableWithoutKey(dat()));
    EXPECT_TRUE(QFile::exists(home.file("colektra.aux")));

    db::Database base;
    ASSERT_TRUE(AbrirBaseDatos(base, dat(), false));
    EXPECT_EQ(countRows(base, "Monedas"), 100);
    EXPECT_EQ(countRows(base, "EstadosConservacion"), 3);
    EXPECT_EQ(base.scalar("SELECT Valor FROM Monedas WHERE Referencia = ?", {db::Value("M0100")}).toDouble(), 150.0);
    // All 22 tables survive: 5 collection tables and 17 lookup tables.
    EXPECT_EQ(base.tableNames().size(), 22);
}

TEST_F(BaseDatosTest, CompactionFailsWithoutAFileOrWhileTheFileIsOpenAndKeepsTheOriginal)
{
    std::optional<db::Error> error;
    EXPECT_FALSE(CompactarBaseDatos(dat()));
    // A missing file fails with FileNotFound, and the text includes the full path. An empty path
    // fails as well.
    EXPECT_FALSE(CompactarBaseDatos(dat(), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), db::FileNotFound);
    EXPECT_TRUE(error->description().contains(dat())) << error->description().toStdString();
    EXPECT_FALSE(CompactarBaseDatos(QString()));

    createDat();
    db::Database base;
    ASSERT_TRUE(AbrirBaseDatos(base, dat(), false));
    addCoins(base, 5);
    error.reset();
    // A handle still open in this process makes the compaction fail with FileInUse, and that
    // handle still sees its 5 rows.
    EXPECT_FALSE(CompactarBaseDatos(dat(), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), db::FileInUse);
    EXPECT_EQ(countRows(base, "Monedas"), 5);
    base.close();

    // A wrong key refuses the compaction and leaves the file as it was.
    const QByteArray original = [&] {
        QFile f(dat());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        settings::IniFile ajustes;
        ASSERT_TRUE(ajustes.load(home.file("colektra.ini")));
        // Changing the key in colektra.ini makes the compaction try a key the file was not made
        // under.
        ajustes.setValue("BaseDatos", "Clave", "otra");
        ASSERT_TRUE(ajustes.save(home.file("colektra.ini")));
    }
    error.reset();
    EXPECT_FALSE(CompactarBaseDatos(dat(), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), db::InvalidPassword);
    QFile f(dat());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    // No temporary file with .compact in its name, hidden or not, is left behind after the
    // refusal.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).filter(".compact").size(), 0);
}

TEST_F(BaseDatosTest, QueriesOpenOnATableOrASelectAndFailToTheCaller)
{
    createDat();
    db::Database base;
    ASSERT_TRUE(AbrirBaseDatos(base, dat(), false));
    addCoins(base, 4);

    db::Recordset rs;
    AbrirConsulta(base, "Monedas", rs);
    // Opening on a bare table name gives an updatable recordset over the whole table.
    EXPECT_TRUE(rs.isUpdatable());
    EXPECT_EQ(NumeroFichas(rs), 4);

    db::Selection filtro;
    filtro.where = db::eq("Repetida", true);
    filtro.order = {db::Sort{"Referencia", true}};
    db::Recordset filtered;
    // The Selection adds the filter and sort to the SELECT text. Only M0002 and M0004 are
    // repeated, and the first record after opening is M0004.
    AbrirConsulta(base, "SELECT * FROM Monedas ", filtro, filtered);
    EXPECT_EQ(NumeroFichas(filtered), 2);
    EXPECT_EQ(filtered["Referencia"].toString(), "M0004");

    db::Recordset kept = rs;
    // A failed query throws `db::Error` to the caller instead of returning, and the recordset
    // passed in is left as it was.
    try {
        AbrirConsulta(base, "SELECT * FROM NoHay", kept);
        ADD_FAILURE() << "a missing table must fail";
    } catch (const db::Error& e) {
        EXPECT_NE(e.number(), 0);
    }
    EXPECT_TRUE(kept.sameAs(rs));
}

TEST_F(BaseDatosTest, CountingKeepsTheCurrentRecord)
{
    createDat();
    db::Database base;
    ASSERT_TRUE(AbrirBaseDatos(base, dat(), false));

    db::Recordset empty;
    AbrirConsulta(base, "Monedas", empty);
    // An empty result and a recordset that was never opened both count as zero.
    EXPECT_EQ(NumeroFichas(empty), 0);
    db::Recordset never;
    EXPECT_EQ(NumeroFichas(never), 0);

    addCoins(base, 5);
    db::Recordset rs;
    AbrirConsulta(base, "SELECT * FROM Monedas ORDER BY Referencia", rs);
    // Two moves from the first record land on M0003. Counting walks the rows but must come back to
    // that record.
    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(NumeroFichas(rs), 5);
    EXPECT_EQ(rs["Referencia"].toString(), "M0003");

    // Past the last record: counted, and left on the last.
    rs.moveLast();
    // When the position is past the end, counting still gives 5 but leaves the recordset on the
    // last record, so eof is cleared.
    rs.moveNext();
    ASSERT_TRUE(rs.eof());
    EXPECT_EQ(NumeroFichas(rs), 5);
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs["Referencia"].toString(), "M0005");
}

TEST_F(BaseDatosTest, ThePrintDatabaseHasItsThreeTables)
{
    // The print database has the three collection tables, each with a few more fields than in
    // colektra.dat, image fields among them.
    crearBaseDatos(home.file("colektra.prn"), claveBaseDatos(), tablasImpresion(), false);
    db::Database prn;
    ASSERT_TRUE(AbrirBaseDatos(prn, home.file("colektra.prn"), false));
    EXPECT_EQ(prn.tableNames(), QStringList({"Monedas", "Billetes", "Sellos"}));
    EXPECT_EQ(prn.tableDef("Monedas").field("ImagenReverso")->type, db::FieldType::LongBinary);
    EXPECT_EQ(prn.tableDef("Sellos").field("Imgfoto")->type, db::FieldType::LongBinary);
    EXPECT_EQ(prn.tableDef("Sellos").fields.size(), 31);
    EXPECT_EQ(prn.tableDef("Billetes").fields.size(), 24);
    EXPECT_EQ(prn.tableDef("Monedas").fields.size(), 27);
    // Creating over an existing file throws instead of replacing it.
    EXPECT_THROW(crearBaseDatos(home.file("colektra.prn"), claveBaseDatos(), tablasImpresion(), false), db::Error);
}
