/*
 * Checks DATOS.MDB as the program creates and opens it. The table layout is compared against a
 * list written here independently. The tests also cover the key indexes and how they compare text,
 * the shipped rows, cleanup after killed or concurrent first starts, file modes, and the upgrade
 * of a database that lacks later indexes. The ZentrafixTest fixture supplies `home`, datos(),
 * program(), addRow and column. As the first test asserts, the program has already opened its data
 * in `home` when each test begins.
 */
#include "zentrafix/testing/fixture.h"

#include "zentrafix/core/data_store.h"
#include "zentrafix/core/database_schema.h"
#include "zentrafix/core/shipped_rows.h"
#include "zentrafix/agenda/agenda_day_file.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/forms/data_folder.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "platform/testing/stock_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace zentrafix_test;

namespace {

// The tables and fields the windows name, written out here independently of the schema code.
const std::vector<std::pair<const char*, const char*>> kTables = {
    {"CONFIGURACION",
     "IVA1 IVA2 IVA3 NUMEROENTRADA NOMBRE_FISCAL NOMBRE_COMERCIAL DIRECCION CP POBLACION CIF TELEFONO FAX NZENTRA "
     "NUMEROPRESUPUESTO EURO N_ALB N_FRA NFRAB NUMERO_PEDIDO RECARGO_PROPIO NUMEROREAL IVAINCLUIDO DOBLEMONEDA DIVIDE "
     "RE "
     "ENTRADAS_LETRA ENTRADAS_PUNTOS ENTRADAS_LINEAS LCLIENTE_LETRA LCLIENTE_PUNTOS LCLIENTE_LINEAS "
     "LPENDIENTE_LETRA LPENDIENTE_PUNTOS LPENDIENTE_LINEAS AP_LETRA AP_PUNTOS AP_LINEAS "
     "EXTRACTO_LETRA EXTRACTO_PUNTOS EXTRACTO_LINEAS DIARIO_LETRA DIARIO_PUNTOS DIARIO_LINEAS "
     "LIBRO_LETRA LIBRO_PUNTOS LIBRO_LINEAS TARIFA_LETRA TARIFA_PUNTOS TARIFA_LINEAS "
     "EXISTENCIAS_LETRA EXISTENCIAS_PUNTOS EXISTENCIAS_LINEAS"},
    {"CLIENTES", "CLIENTE DIRECCION CP POBLACION TELEFONOS DNI DESCUENTO TARIFA RECARGO APARATO NUMEROSERIE"},
    {"PROVEEDORES",
     "NOMBRE_COMERCIAL NOMBRE_FISCAL DIRECCION CP POBLACION PROVINCIA TELEFONOS DNI FAX EMAIL COMERCIAL COMENTARIO"},
    {"ARTICULOS",
     "CODIGO DESCRIPCION IVA PROVEEDOR1 PROVEEDOR2 PROVEEDOR3 COSTO1 COSTO2 COSTO3 PVP1 PVP2 PVP3 PVPI1 PVPI2 PVPI3 "
     "EXISTENCIAS EXISTENCIAS2 EXISTENCIAS3 EXISTENCIAS4 EXISTENCIAS5 MINIMO FAMILIA"},
    {"ENTRADAS",
     "NUMERO NUMEROREAL FECHA FECHAREAL CLIENTE DIRECCION CP POBLACION DNI TELEFONOS RECOGE DNIRECOGE APARATO "
     "NUMEROSERIE D1 D2 D3 D4 D5 PRESUPUESTO REPARADO SALIDA FACTURADO PRESUPUESTADO"},
    {"CABECERA",
     "FACTURA NUMERO FRAREAL APARATO NUMEROSERIE SERIE FECHA FECHAREAL CLIENTE DIRECCION CP POBLACION CIF NETO NETO2 "
     "NETO3 TDESCUENTO IDESCUENTO TIVA TIVA2 TIVA3 IIVA IIVA2 IIVA3 TRE IRE TOTAL PORTES"},
    {"LINEA", "NUMEROREAL NUMERO SERIE FACTURA CODIGO IVA DESCRIPCION CANTIDAD PU PT DESCEUNTO NETO"},
    {"LINEAS2", "NUMEROREAL NUMERO SERIE FACTURA CODIGO IVA DESCRIPCION CANTIDAD PU PT DESCEUNTO NETO LINEAS"},
    {"CABECERAPEDIDO",
     "FACTURA NUMERO FRAREAL SERIE FECHA FECHAREAL CLIENTE DIRECCION CP POBLACION CIF NETO NETO2 NETO3 TIVA TIVA2 "
     "TIVA3 IIVA IIVA2 IIVA3 TRE IRE TOTAL PORTES"},
    {"LINEAPEDIDO", "NUMEROREAL NUMERO SERIE FACTURA CODIGO IVA DESCRIPCION CANTIDAD PU PT DESCEUNTO NETO"},
    {"CABECERAPRESUPUESTO",
     "FACTURA NUMERO APARATO NUMEROSERIE FRAREAL SERIE FECHA FECHAREAL CLIENTE DIRECCION CP POBLACION CIF NETO NETO2 "
     "NETO3 TDESCUENTO IDESCUENTO TIVA IIVA IIVA2 IIVA3 IRE TOTAL PORTES"},
    {"LINEAPRESUPUESTO", "NUMEROREAL NUMERO SERIE FACTURA CODIGO IVA DESCRIPCION CANTIDAD PU PT DESCEUNTO NETO"},
    {"PAGADAS",
     "FACTURA NUMERO FRAREAL SERIE FECHA FECHAREAL CLIENTE DIRECCION CP POBLACION CIF NETO TDESCUENTO IDESCUENTO "
     "TIVA IIVA TRE IRE TOTAL PORTES CUENTA"},
    {"APUNTES", "NUMERO FECHA FECHAREAL CONCEPTO TIVA IIVA TRE IRE INGRESOS EJERCICIO SERIE"},
    {"TEXTO", "NOMBRE TEXTO LETRA PUNTOS"},
};

// Keeps the definition's field order, so the comparison against the split list checks order as
// well as names.
QStringList fieldNames(const db::TableDef& t)
{
    QStringList out;
    for (const db::FieldDef& f : t.fields)
        out << f.name;
    return out;
}

} // namespace

TEST_F(ZentrafixTest, FirstStartCreatesEveryTableWithItsExactFields)
{
    EXPECT_TRUE(QFileInfo::exists(home.file("DATOS.MDB")));
    for (const auto& [table, fields] : kTables) {
        ASSERT_TRUE(datos().hasTable(table)) << table;
        // The expected list is split on single spaces, so any extra, missing or reordered field
        // makes the lists differ.
        EXPECT_EQ(fieldNames(datos().tableDef(table)), QString::fromLatin1(fields).split(' ')) << table;
    }
    // Nothing but the named tables, and no file left behind by the creation.
    EXPECT_EQ(datos().tableNames().size(), int(kTables.size()));
    // Hidden files are listed too, so a leftover work file or journal from the creation would show
    // up here.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"DATOS.MDB"}));

    // Text lengths of the boxes bound to them.
    const db::TableDef clientes = datos().tableDef("CLIENTES");
    // These widths must match the lengths of the text boxes bound to the fields, as the comment
    // above says.
    EXPECT_EQ(clientes.field("CLIENTE")->size, 50);
    EXPECT_EQ(clientes.field("CP")->size, 5);
    EXPECT_EQ(clientes.field("DNI")->size, 20);
    EXPECT_EQ(datos().tableDef("ARTICULOS").field("CODIGO")->size, 18);
    EXPECT_EQ(datos().tableDef("APUNTES").field("CONCEPTO")->size, 45);
    EXPECT_EQ(datos().tableDef("TEXTO").field("TEXTO")->type, db::FieldType::Memo);
    EXPECT_EQ(datos().tableDef("ENTRADAS").field("SALIDA")->type, db::FieldType::Boolean);
    EXPECT_EQ(datos().tableDef("ARTICULOS").field("PVP1")->type, db::FieldType::Currency);
}

TEST_F(ZentrafixTest, TheStockSqliteShellCountsAndSortsEveryTable)
{
    // DATOS.MDB as the first start makes it, read without any collation of ours.
    QTemporaryDir dir;
    const QString path = dir.filePath("DATOS.MDB");
    zentrafix::createDatos(path);
    // An empty joined string means the stock reader reported no failure on any table.
    EXPECT_EQ(testing_support::stockReadFailures(path).join('\n').toStdString(), "");
    // With a client on file, the stock shell finds it by name and cannot write beside our indexes.
    {
        db::Database d = db::Database::open(path);
        // An accented, mixed-case name gives the case-insensitive collation something to work on
        // that plain ASCII would not.
        d.execute("INSERT INTO CLIENTES (CLIENTE) VALUES (?)", {db::Value(QString::fromUtf8("Peña Álvarez, José"))});
    }
    EXPECT_EQ(testing_support::stockReadFailures(path).join('\n').toStdString(), "");
    // Checks that the stock shell does not write next to the program's keyed indexes, as the
    // comment above states.
    EXPECT_EQ(testing_support::stockKeyedIndexProblems(path).join('\n').toStdString(), "");
    db::Database d = db::Database::open(path);
    EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
    // The all-capitals spelling still finds the row, so the comparison folds case for accented
    // letters as well.
    EXPECT_EQ(d.openRecordset("CLIENTES", db::eq("CLIENTE", QString::fromUtf8("PEÑA ÁLVAREZ, JOSÉ"))).recordCount(), 1);
}

TEST_F(ZentrafixTest, KeysAndIndexesSoughtByName)
{
    struct Expected {
        const char* table;
        const char* index;
        const char* field;
        bool unique;
    };
    const Expected expected[] = {
        {"CLIENTES", "ICLIENTE", "CLIENTE", true},
        {"PROVEEDORES", "INOMBRE", "NOMBRE_COMERCIAL", true},
        {"ARTICULOS", "ICODIGO", "CODIGO", true},
        {"ENTRADAS", "INUMEROREAL", "NUMEROREAL", true},
        {"ENTRADAS", "INUMERO", "NUMERO", false},
        {"ENTRADAS", "ICLIENTE", "CLIENTE", false},
        {"CABECERAPRESUPUESTO", "IFRAREAL", "FRAREAL", true},
        {"ENTRADAS", "ISALIDA", "SALIDA", false},
        {"CABECERA", "INUMERO", "NUMERO", false},
    };
    for (const Expected& e : expected) {
        const db::TableDef t = datos().tableDef(e.table);
        const db::IndexDef* idx = t.index(e.index);
        // ASSERT rather than EXPECT, because the next lines dereference `idx`.
        ASSERT_NE(idx, nullptr) << e.table << " " << e.index;
        EXPECT_EQ(idx->fields, QStringList{e.field}) << e.index;
        EXPECT_EQ(idx->unique, e.unique) << e.index;
    }

    // A key is a key: a second client of the same name (in any case) is refused, and a seek
    // on the index finds the row.
    addRow("CLIENTES", {{"CLIENTE", "GARCIA"}});
    // The unique index ignores case: "garcia" collides with "GARCIA".
    EXPECT_THROW(addRow("CLIENTES", {{"CLIENTE", "garcia"}}), db::Error);
    db::Recordset clientes = datos().openRecordset("CLIENTES", db::RecordsetType::Table);
    clientes.setIndex("ICLIENTE");
    // Accents are not folded: "García" is a different key from "GARCIA", while the lowercase
    // spelling on the next line is found.
    EXPECT_TRUE(clientes.seek("=", {db::Value("García")}) == false);
    EXPECT_TRUE(clientes.seek("=", {db::Value("garcia")}));
}

TEST_F(ZentrafixTest, ShippedConfigurationRowAndTemplates)
{
    db::Recordset conf = datos().openRecordset("CONFIGURACION");
    ASSERT_EQ(conf.recordCount(), 1);
    EXPECT_EQ(conf.value("IVA1").toDouble(), 16);
    EXPECT_EQ(conf.value("IVA2").toDouble(), 7);
    EXPECT_EQ(conf.value("IVA3").toDouble(), 4);
    EXPECT_DOUBLE_EQ(conf.value("EURO").toDouble(), 166.386);
    for (const char* counter : {"NUMEROENTRADA", "NUMEROPRESUPUESTO", "N_ALB", "N_FRA", "NFRAB", "NUMERO_PEDIDO"})
        EXPECT_EQ(conf.value(counter), db::Value(1)) << counter;
    EXPECT_EQ(conf.value("NUMEROREAL"), db::Value(0));
    EXPECT_FALSE(conf.value("IVAINCLUIDO").toBool());
    EXPECT_FALSE(conf.value("DOBLEMONEDA").toBool());
    // Every listing has a fixed-pitch font, a size and a page length that are numbers.
    for (const char* prefix :
         {"ENTRADAS", "LCLIENTE", "LPENDIENTE", "AP", "EXTRACTO", "DIARIO", "LIBRO", "TARIFA", "EXISTENCIAS"}) {
        const QString p = QString::fromLatin1(prefix);
        EXPECT_EQ(conf.value(p + "_LETRA").toString(), "Courier New") << prefix;
        EXPECT_GT(conf.value(p + "_PUNTOS").toString().toInt(), 0) << prefix;
        // Page lengths must exceed one row, font sizes only zero.
        EXPECT_GT(conf.value(p + "_LINEAS").toString().toInt(), 1) << prefix;
    }

    db::Recordset texto = datos().openRecordset("TEXTO");
    // column() keeps the recordset's order, which must be the order in which shippedTemplates()
    // lists them.
    EXPECT_EQ(column(texto, "NOMBRE"), (QStringList{"FACTURAS", "ALBARANES", "PEDIDO", "PRESUPUESTOS", "ENTRADAS"}));
    texto.moveFirst();
    while (!texto.eof()) {
        const QString t = texto.value("TEXTO").toString();
        const QString name = texto.value("NOMBRE").toString();
        EXPECT_FALSE(texto.value("LETRA").toString().isEmpty()) << name.toStdString();
        EXPECT_GT(texto.value("PUNTOS").toDouble(), 0) << name.toStdString();
        EXPECT_TRUE(t.contains("|NC|")) << name.toStdString();
        // Every template uses CR LF line ends, and the check on the next line finds any LF that is
        // not preceded by a CR.
        EXPECT_TRUE(t.contains("\r\n")) << name.toStdString();
        EXPECT_FALSE(t.contains(QRegularExpression("[^\r]\n"))) << name.toStdString();
        if (name == "ENTRADAS") {
            EXPECT_EQ(t.count("|PR|"), 2); // who collects, then the budget answer
            EXPECT_FALSE(t.contains("/LX/"));
        } else {
            EXPECT_TRUE(t.contains("/LX/")) << name.toStdString();
            // The marker must be followed by exactly this run of spaces, 14 after /CA/ and 46
            // after /CO/.
            EXPECT_TRUE(t.contains("/CA/" + QString(14, ' '))) << name.toStdString();
            EXPECT_TRUE(t.contains("/CO/" + QString(46, ' '))) << name.toStdString();
        }
        texto.moveNext();
    }
}

TEST_F(ZentrafixTest, LaterStartsKeepTheDataAndFindTheFileWithoutRegardToCase)
{
    addRow("CLIENTES", {{"CLIENTE", "O'BRIEN"}});
    // reset() forgets the open database, so openData must find and reopen the existing file
    // instead of creating a new one.
    program().reset();
    program().openData(home.path());
    EXPECT_EQ(column(datos().openRecordset("CLIENTES"), "CLIENTE"), QStringList{"O'BRIEN"});
    program().reset();

    QTemporaryDir other;
    QFile::rename(home.file("DATOS.MDB"), other.filePath("datos.mdb"));
    program().openData(other.path());
    EXPECT_EQ(column(datos().openRecordset("CLIENTES"), "CLIENTE"), QStringList{"O'BRIEN"});
    EXPECT_FALSE(QFileInfo::exists(other.filePath("DATOS.MDB")));
}

TEST_F(ZentrafixTest, FailedCreationLeavesNoFileBehind)
{
    // The finished database cannot take its name (a folder stands there): the error is
    // reported and the half-made temporary file is gone.
    QTemporaryDir dir;
    // A non-empty folder at the final name means the finished work file cannot be moved into
    // place.
    QDir(dir.path()).mkpath("DATOS.MDB/ocupado");
    EXPECT_THROW(zentrafix::createDatos(dir.filePath("DATOS.MDB")), db::Error);
    // Only the blocking folder remains: the temporary file made during the build has been removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"DATOS.MDB"});
}

// A first start killed while it builds the database leaves the work file and its journal;
// the next first start removes them, and those left under other numbers (by copies started
// together), before it builds its own.
TEST_F(ZentrafixTest, WhatKilledFirstStartsLeftGoesWithTheNextFirstStart)
{
    QTemporaryDir dir;
    const auto entries = [&] {
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names.join(' ').toStdString();
    };
    // Killed as the files grow past a size: early in the build, and as it commits.
    for (const rlim_t size : {rlim_t(4096), rlim_t(40000)}) {
        const auto killed = testing_support::runInChild(
            [&] {
                ::signal(SIGXFSZ, SIG_DFL);
                const rlimit limit{size, size};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                zentrafix::createDatos(dir.filePath("DATOS.MDB"));
                return QByteArray("made");
            },
            {});
        // exited is false when the child was ended by a signal and did not return "made".
        ASSERT_FALSE(killed.exited) << killed.report.toStdString();
        // Both kill points leave the work file and its journal under the number 00000000; the
        // second run finds the first run's leftovers in place and still ends with the same two
        // files.
        EXPECT_EQ(entries(), ".DATOS.MDB.00000000.tmp .DATOS.MDB.00000000.tmp-journal");
    }
    // The copies under a second number stand for the leftovers of another copy started at the same
    // time.
    QFile::copy(dir.filePath(".DATOS.MDB.00000000.tmp"), dir.filePath(".DATOS.MDB.0000000b.tmp"));
    QFile::copy(dir.filePath(".DATOS.MDB.00000000.tmp-journal"), dir.filePath(".DATOS.MDB.0000000b.tmp-journal"));

    // One ordinary open must clear both pairs of leftovers and build a complete database with its
    // configuration row.
    zentrafix::openDatos(dir.path()).close();
    EXPECT_EQ(entries(), "DATOS.MDB");
    db::Database datos = db::Database::open(dir.filePath("DATOS.MDB"));
    EXPECT_EQ(datos.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(datos.openRecordset("CONFIGURACION").recordCount(), 1);
}

// A folder that stands at a work file's journal name cannot be removed: the first start
// builds the database under the next number and leaves the folder as it found it.
TEST_F(ZentrafixTest, AFolderAtAWorkFilesJournalNameIsPassedOver)
{
    QTemporaryDir dir;
    // A non-empty folder at the journal name cannot be deleted, so the build has to move on to
    // another number.
    ASSERT_TRUE(QDir(dir.path()).mkpath(".DATOS.MDB.00000000.tmp-journal/ajeno"));
    zentrafix::openDatos(dir.path()).close();
    QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    // The passed-over folder stays, with its content, and the database still reaches its final
    // name.
    EXPECT_EQ(names, (QStringList{".DATOS.MDB.00000000.tmp-journal", "DATOS.MDB"}));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(".DATOS.MDB.00000000.tmp-journal/ajeno")));
    db::Database datos = db::Database::open(dir.filePath("DATOS.MDB"));
    EXPECT_EQ(datos.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(datos.openRecordset("CONFIGURACION").recordCount(), 1);
}

// Copies of the program started together on an empty folder: each finds no database and
// builds one, the first to finish puts its own in place, and the others open that one.
TEST_F(ZentrafixTest, CopiesStartedTogetherOnAnEmptyFolderAllOpenTheOneDatabase)
{
    // `marks` is a handshake folder: each child writes a file named by its index, and the parent
    // writes "go" once all twelve exist, so every child calls openDatos at nearly the same moment.
    QTemporaryDir dir, marks;
    constexpr int kCopies = 12;
    std::vector<testing_support::ChildResult> results(kCopies);
    std::vector<std::thread> copies;
    for (int i = 0; i < kCopies; ++i) {
        copies.emplace_back([&, i] {
            // Each thread waits on its own child process and writes only its own slot, so the
            // vector needs no lock.
            results[size_t(i)] = testing_support::runInChild(
                [&] {
                    testing_support::writeFile(marks.filePath(QString::number(i)), "ready");
                    while (!QFileInfo::exists(marks.filePath("go")))
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    try {
                        zentrafix::openDatos(dir.path()).close();
                        return QByteArray("opened");
                    } catch (const db::Error& e) {
                        return e.message().toUtf8();
                    }
                },
                {});
        });
    }
    while (QDir(marks.path()).entryList(QDir::Files).size() < kCopies)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    testing_support::writeFile(marks.filePath("go"), "go");
    for (std::thread& copy : copies)
        copy.join();
    for (const testing_support::ChildResult& r : results)
        EXPECT_EQ(r.report.toStdString(), "opened");
    // Exactly one database remains and no copy left a work file or journal behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"DATOS.MDB"});
    EXPECT_EQ(db::Database::open(dir.filePath("DATOS.MDB")).scalar("PRAGMA integrity_check").toString(), "ok");
}

// The clients' data is the user's alone: on a first start the data folder and DATOS.MDB are
// made for the owner only.
TEST_F(ZentrafixTest, AFirstStartMakesTheFolderAndDatosOwnerOnly)
{
    // This local `home` hides the fixture's, so the data folder is made fresh in a place where it
    // does not exist yet.
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath("first/zentrafix");
    const QByteArray previous = qgetenv("ZENTRAFIX_HOME");
    qputenv("ZENTRAFIX_HOME", QFile::encodeName(folder));
    // With umask 022 the defaults would be 0755 and 0644, so the expected 0700 and 0600 show the
    // modes are set explicitly.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(forms::dataFolder("zentrafix"), folder);
    zentrafix::openDatos(folder).close();
    ::umask(mask);
    // The environment is restored so later tests see the fixture's data folder.
    qputenv("ZENTRAFIX_HOME", previous);
    using testing_support::fileMode;
    EXPECT_EQ(fileMode(folder), 0700u);
    EXPECT_EQ(fileMode(folder + "/DATOS.MDB"), 0600u);
}

// Made in a data folder others may enter (ZENTRAFIX_HOME pointing at an existing folder),
// every file of the program is still the user's alone; a file made readable on purpose stays
// so when it is written again.
TEST_F(ZentrafixTest, FilesMadeInAnOpenFolderAreTheOwnersAloneAndRewrittenOnesKeepTheirMode)
{
    QTemporaryDir dir;
    // The folder is opened to others so the test can tell the file modes apart from the folder's
    // own.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const mode_t mask = ::umask(022);
    const std::vector<zentrafix::AgendaRecord> day{{QStringLiteral("09:15"), QStringLiteral("Visita")}};
    // Each case makes a file, which must come out 0600, and then, after the test widens it to
    // 0644, rewrites it; the rewrite must keep 0644. The agenda read with `true` has to leave a
    // file at the path, since its mode is checked next.
    const struct {
        const char* name;
        std::function<QString(const QString&)> make;
        std::function<QString(const QString&)> rewrite;
    } cases[] = {
        {"DATOS.MDB",
         [](const QString& path) {
             zentrafix::createDatos(path);
             return QString();
         },
         [](const QString& path) {
             db::Database::compact(path);
             return QString();
         }},
        {"05-03-01.ag", [](const QString& path) { return zentrafix::AgendaDayFile::read(path, true).error; },
         [&](const QString& path) { return zentrafix::AgendaDayFile::write(path, day); }},
        {"06-03-01.ag", [&](const QString& path) { return zentrafix::AgendaDayFile::write(path, day); },
         [&](const QString& path) { return zentrafix::AgendaDayFile::write(path, {}); }},
    };
    using testing_support::fileMode;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        EXPECT_EQ(c.make(path), QString()) << c.name;
        EXPECT_EQ(fileMode(path), 0600u) << c.name;
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        EXPECT_EQ(c.rewrite(path), QString()) << c.name;
        EXPECT_EQ(fileMode(path), 0644u) << c.name;
    }
    ::umask(mask);
}

TEST_F(ZentrafixTest, AReadOnlyFolderWithoutTheDatabaseIsReportedByTheFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("DATOS.MDB");
    // The error text is returned from inside the read-only run so it can be compared outside.
    const auto made = testing_support::runWithFolderReadOnly(dir.path(), [&path] {
        try {
            zentrafix::createDatos(path);
        } catch (const db::Error& e) {
            return e.message().toUtf8();
        }
        return QByteArray("made");
    });
    // The folder is what cannot be written; the database is not there yet.
    EXPECT_EQ(QString::fromUtf8(made.report),
              db::Error(db::ReadOnly,
                        db::errorText(db::ReadOnly,
                                      QStringLiteral("no se puede escribir en la carpeta '%1'").arg(dir.path())))
                  .message());
    // A failed creation leaves nothing at all in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ZentrafixTest, ADatabaseMadeWithoutTheLaterIndexesGetsThemWhenOpenedAndKeepsItsRows)
{
    // DATOS.MDB as it was before ENTRADAS.SALIDA and CABECERA.NUMERO had indexes.
    QTemporaryDir dir;
    {
        db::Database old = db::Database::create(dir.filePath("DATOS.MDB"));
        // Builds the database from the current schema, dropping only the two indexes added later,
        // so the upgrade has exactly those two to add.
        for (db::TableDef t : zentrafix::datosTables()) {
            t.indexes.removeIf([&t](const db::IndexDef& i) {
                return (t.name == "ENTRADAS" && i.name == "ISALIDA") || (t.name == "CABECERA" && i.name == "INUMERO");
            });
            old.createTable(t);
        }
        // SALIDA is stored as 0 for false and -1 for true.
        old.execute("INSERT INTO ENTRADAS (NUMEROREAL, CLIENTE, SALIDA) VALUES (1, 'ANA', 0), (2, 'LUIS', -1)");
        old.execute("INSERT INTO CABECERA (NUMERO, FRAREAL, CLIENTE) VALUES (7, 70, 'ANA')");
    }
    // The second opening must find both indexes already present and change nothing, with the rows
    // and integrity unaffected.
    for (int opening = 0; opening < 2; ++opening) { // the second opening finds nothing to add
        db::Database datos = zentrafix::openDatos(dir.path());
        EXPECT_NE(datos.tableDef("ENTRADAS").index("ISALIDA"), nullptr);
        EXPECT_NE(datos.tableDef("CABECERA").index("INUMERO"), nullptr);
        // The query on false must return only ANA, so the added index sees the -1 row as true.
        EXPECT_EQ(column(datos.openRecordset("ENTRADAS", db::eq("SALIDA", false)), "CLIENTE"), QStringList{"ANA"});
        EXPECT_EQ(column(datos.openRecordset("CABECERA", db::eq("NUMERO", 7)), "CLIENTE"), QStringList{"ANA"});
        EXPECT_EQ(datos.scalar("PRAGMA integrity_check").toString(), "ok");
    }
}
