/*
 * Tests the import window from end to end on a collection fixture: each test writes Monedas.dat
 * and Billetes.dat, built by tablaDbase, into a folder under the program path, runs Aplicar_Click
 * through importar(), and checks the one message shown, the rows stored and the files left on
 * disk. ImportacionTest extends ColeccionTest, whose script collects the shown message boxes;
 * importar() clears it after building the window so that the warning of Form_Load does not count.
 * Two tests go further: one calls importarFichas directly with a callback that throws, and one
 * reopens the database under a disk limit, both to show that a failure keeps no card.
 */
#include "colektra/importacion/importacion.h"
#include "colektra/importacion/importar.h"
#include "colektra/importacion/tests/dbase_fixture.h"
#include "colektra/importacion/tests/monedas_independiente.h"
#include "colektra/tablas/tests/coleccion_fixture.h"
#include "platform/db/error.h"
#include "platform/settings/whole_file.h"
#include "platform/testing/full_disk.h"

#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace colektra;
using namespace colektra_test;

namespace {

// The widths make each record 126 bytes with its flag; VALOR and MERCADO carry two decimals.
const std::vector<CampoPrueba> kMonedas
    = {{"CLAVE", 'C', 22},      {"VALOR", 'N', 8, 2}, {"ANO", 'N', 4},       {"FECHA", 'D', 8},
       {"MERCADO", 'N', 10, 2}, {"ALBUM", 'N', 3},    {"PAGINA", 'N', 3},    {"POSICION", 'N', 3},
       {"REPETIDO", 'C', 1},    {"ESTADO", 'C', 3},   {"OBSERVA1", 'C', 30}, {"OBSERVA2", 'C', 30}};

// The banknote file has the same fields as the coin file plus NUMERO_S at the end.
std::vector<CampoPrueba> camposBilletes()
{
    std::vector<CampoPrueba> c = kMonedas;
    c.push_back({"NUMERO_S", 'C', 12});
    return c;
}

class ImportacionTest : public ColeccionTest {
protected:
    // The folder must exist before fichero can write into it.
    ImportacionTest() { QDir().mkpath(carpeta); }

    void fichero(const QString& nombre, const QByteArray& bytes)
    {
        QString motivo;
        ASSERT_TRUE(settings::writeWholeFile(carpeta + nombre, bytes, &motivo)) << motivo.toStdString();
    }
    QByteArray contenido(const QString& nombre)
    {
        QString motivo;
        // A missing file gives an empty array, so the startsWith checks fail instead of throwing.
        return settings::readWholeFile(carpeta + nombre, &motivo).value_or(QByteArray());
    }
    // Runs the window's import on the folder; the warning of its load is answered first.
    std::unique_ptr<Importar> importar()
    {
        auto ventana = std::make_unique<Importar>();
        ventana->AccesoColektra3->setText(carpeta);
        // The constructor has already shown the warning of Form_Load; clearing here leaves only
        // the messages of Aplicar_Click.
        script.clear();
        ventana->Aplicar_Click();
        return ventana;
    }
    db::Value campo(const QString& tabla, const QString& referencia, const QString& nombre)
    {
        // Only the reference is bound; the table and column names are pasted into the SQL, so
        // tests pass fixed names there.
        return base().scalar("SELECT " + nombre + " FROM " + tabla + " WHERE Referencia = ?", {referencia});
    }

    const QString carpeta = colektra::RutaPrograma() + "antiguo/";
};

QByteArray monedas(const std::vector<RegistroPrueba>& r) { return tablaDbase(kMonedas, r); }
QByteArray billetes(const std::vector<RegistroPrueba>& r) { return tablaDbase(camposBilletes(), r); }

} // namespace

TEST_F(ImportacionTest, CopiesEveryFieldByTheMappingOfItsTable)
{
    // The first two bytes are the MS-DOS edition's own; the import puts 0x03 0x5F there.
    QByteArray m = monedas({{{"M-1", "2.5", "1975", "19960402", "12.5", "2", "14", "3", "S", "EBC", "Franco", "Cara"}},
                            {{"M-2", "", "0", "", "", "", "3", "5", "s", "mbc", "", "Canto"}},
                            {{"M-3", "1", "1999", "", "", "", "", "", "", "SC", "Nota", ""}},
                            {{"M-4", "", "", "", "", "7", "", "9", "N", "MBC"}},
                            {{"M-x", "1"}, true}});
    // These two bytes are changed so the check at the end can show the import rewrites them to
    // 0x03 0x5F while the rest of the file stays byte for byte.
    m[0] = 0x7F;
    m[1] = 0x01;
    fichero("Monedas.dat", m);
    fichero("Billetes.dat",
            billetes({{{"B-1", "1000", "1957", "19990101", "30", "1", "", "", "S", "BC", "", "", "A 123"}},
                      {{"B-2", "5", "0", "", "", "", "", "", "", "", "", "", ""}}}));
    // The fifth coin record is marked deleted, so 4 coins and 2 banknotes are expected.
    const auto ventana = importar();

    ASSERT_EQ(script.shown().size(), 1u) << prompts().join("|").toStdString();
    EXPECT_EQ(script.shown()[0].style, forms::vbInformation);
    EXPECT_TRUE(script.shown()[0].prompt.startsWith("Importación de datos realizada con éxito!"));
    EXPECT_FALSE(ventana->Aplicar->isEnabled());
    EXPECT_EQ(count("Monedas"), 4);
    EXPECT_EQ(count("Billetes"), 2);

    const QDate cero(1899, 12, 30); // the date of the neutral number 0
    const struct {
        const char* tabla;
        const char* ref;
        const char* campo;
        db::Value esperado;
    } casos[] = {
        {"Monedas", "M-1", "Valor", 2.5},
        {"Monedas", "M-1", "Emision", QString("1975")},
        {"Monedas", "M-1", "FechaAdquisicion", QDate(1996, 4, 2)},
        {"Monedas", "M-1", "ValorMercado", 12.5},
        {"Monedas", "M-1", "Localizacion", QString("Album: 2. Pág: 14. Pos: 3")},
        {"Monedas", "M-1", "Repetida", true},
        {"Monedas", "M-1", "COD_EstadoCon", QString("00001")},
        {"Monedas", "M-1", "Observaciones", QString("Franco\r\nCara")},
        {"Monedas", "M-1", "COD_Pais", QString("")},
        {"Monedas", "M-1", "ValorCompra", 0.0},
        {"Monedas", "M-1", "Diametro", 0.0},
        {"Monedas", "M-2", "Valor", 0.0},
        {"Monedas", "M-2", "Emision", QString("0")},
        {"Monedas", "M-2", "FechaAdquisicion", cero},
        {"Monedas", "M-2", "Localizacion", QString(". Pág: 3. Pos: 5")},
        {"Monedas", "M-2", "Repetida", false},
        {"Monedas", "M-2", "COD_EstadoCon", QString("")},
        {"Monedas", "M-2", "Observaciones", QString("\r\nCanto")},
        {"Monedas", "M-3", "Localizacion", QString("")},
        {"Monedas", "M-3", "COD_EstadoCon", QString("00003")},
        {"Monedas", "M-3", "Observaciones", QString("Nota")},
        {"Monedas", "M-4", "Localizacion", QString("Album: 7. Pos: 9")},
        {"Monedas", "M-4", "COD_EstadoCon", QString("00002")},
        {"Monedas", "M-4", "Emision", QString("")},
        {"Billetes", "B-1", "NumeroSerie", QString("A 123")},
        {"Billetes", "B-1", "Valor", 1000.0},
        {"Billetes", "B-1", "FechaEmision", QDate(1957, 1, 1)},
        {"Billetes", "B-1", "Localizacion", QString("Album: 1")},
        {"Billetes", "B-1", "Repetido", true},
        {"Billetes", "B-1", "COD_EstadoCon", QString("")},
        {"Billetes", "B-2", "FechaEmision", db::Value()},
        {"Billetes", "B-2", "Repetido", false},
    };
    for (const auto& c : casos) {
        const db::Value v = campo(c.tabla, c.ref, c.campo);
        // Dates compare as dates, doubles and booleans as numbers and the rest as text; the
        // separate Null check tells an empty string from Null.
        if (c.esperado.kind() == db::Value::Date)
            EXPECT_EQ(v.toDate(), c.esperado.toDate()) << c.ref << " " << c.campo;
        else if (c.esperado.kind() == db::Value::Double || c.esperado.kind() == db::Value::Bool)
            EXPECT_EQ(v.toDouble(), c.esperado.toDouble()) << c.ref << " " << c.campo;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.ref << " " << c.campo;
        EXPECT_EQ(v.isNull(), c.esperado.isNull()) << c.ref << " " << c.campo;
    }

    // The old files stay prepared under their new names.
    for (const char* t : {"Monedas", "Billetes"}) {
        // The import renames each .dat file to .dbf and keeps it.
        EXPECT_FALSE(QFileInfo::exists(carpeta + t + ".dat")) << t;
        EXPECT_TRUE(contenido(QString(t) + ".dbf").startsWith(QByteArray("\x03\x5F", 2))) << t;
    }
    EXPECT_EQ(contenido("Monedas.dbf").mid(2), m.mid(2));
    // Each bar ends at the count of cards its table brought in: 4 coins, 2 banknotes.
    EXPECT_EQ(ventana->Progreso[0]->value(), 4);
    EXPECT_EQ(ventana->Progreso[1]->value(), 2);
}

TEST_F(ImportacionTest, ReadsATableWrittenByAnotherLibrary)
{
    fichero("Monedas.dat", monedasIndependiente());
    fichero("Billetes.dat", billetes({}));
    importar();
    EXPECT_EQ(count("Monedas"), 3);
    EXPECT_EQ(campo("Monedas", "PTA-1975", "Localizacion").toString(), "Album: 2. Pág: 14. Pos: 3");
    EXPECT_EQ(campo("Monedas", "PTA-1975", "FechaAdquisicion").toDate(), QDate(1996, 4, 2));
    EXPECT_EQ(campo("Monedas", "DUC-0", "Valor").toDouble(), 0.25);
    EXPECT_EQ(campo("Monedas", "DUC-0", "Observaciones").toString(), "\r\nCanto liso");
    // These expected letters check that character cells are decoded from the code page the file's
    // header names.
    EXPECT_EQ(campo("Monedas", "ESPAÑA", "Observaciones").toString(), "Ñandú");
    EXPECT_EQ(campo("Monedas", "ESPAÑA", "ValorMercado").toDouble(), 1500);
    EXPECT_TRUE(campo("Monedas", "BORRADA", "Valor").isNull());
}

TEST_F(ImportacionTest, ListsTheReferencesItLeavesOutAndImportsTheRest)
{
    card("Monedas", "YA");
    fichero(
        "Monedas.dat",
        monedas({{{"YA"}}, {{"O'NEIL", "1"}}, {{"O'NEIL", "2"}}, {{"   "}}, {{"nueva"}}, {{"REFERENCIA-MUY-LARGA1"}}}));
    fichero("Billetes.dat", billetes({}));
    importar();
    ASSERT_EQ(script.shown().size(), 1u);
    const QString texto = script.shown()[0].prompt;
    EXPECT_TRUE(texto.contains("ya existen en el fichero de Monedas de Colektra v1.2, por lo que no se han incluído "
                               "dichas fichas: YA, O'NEIL."))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("REFERENCIA-MUY-LARGA1")) << texto.toStdString();
    EXPECT_EQ(count("Monedas"), 3);
    // Valor 1 shows the first of the two O'NEIL records is the one kept.
    EXPECT_EQ(campo("Monedas", "O'NEIL", "Valor").toDouble(), 1);
    EXPECT_EQ(count("Billetes"), 0);
}

TEST_F(ImportacionTest, AnImpossibleDateLeavesItsFieldEmptyAndTheCardIsImported)
{
    // 19990231 has no 31 February and 20011301 no month 13; both cells become Null through
    // ilegibles and the cards still go in.
    fichero("Monedas.dat", monedas({{{"M-1", "2.5", "1975", "19990231", "12.5"}}, {{"M-2", "1", "1980", "19960402"}}}));
    fichero("Billetes.dat", billetes({{{"B-1", "5", "1957", "20011301"}}}));
    const auto ventana = importar();
    ASSERT_EQ(script.shown().size(), 1u) << prompts().join("|").toStdString();
    EXPECT_EQ(script.shown()[0].style, forms::vbInformation);
    const QString texto = script.shown()[0].prompt;
    EXPECT_TRUE(texto.startsWith("Importación de datos realizada con éxito!")) << texto.toStdString();
    EXPECT_FALSE(ventana->Aplicar->isEnabled());
    EXPECT_EQ(count("Monedas"), 2);
    EXPECT_EQ(count("Billetes"), 1);

    // The card keeps every other value; the date keeps the neutral number 0.
    EXPECT_EQ(campo("Monedas", "M-1", "FechaAdquisicion").toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(campo("Monedas", "M-1", "Valor").toDouble(), 2.5);
    EXPECT_EQ(campo("Monedas", "M-1", "Emision").toString(), "1975");
    EXPECT_EQ(campo("Monedas", "M-1", "ValorMercado").toDouble(), 12.5);
    EXPECT_EQ(campo("Monedas", "M-2", "FechaAdquisicion").toDate(), QDate(1996, 4, 2));
    EXPECT_EQ(campo("Billetes", "B-1", "FechaEmision").toDate(), QDate(1957, 1, 1));

    for (const char* linea : {"M-1 (FechaAdquisicion): el campo FECHA del fichero de Colektra v3.0 contiene 19990231, "
                              "que no es una fecha",
                              "B-1 (FechaAdquisicion): el campo FECHA del fichero de Colektra v3.0 contiene 20011301, "
                              "que no es una fecha"})
        EXPECT_TRUE(texto.contains(linea)) << linea << "\n" << texto.toStdString();
    // A card whose date is valid gets no line in the report.
    EXPECT_FALSE(texto.contains("M-2 (")) << texto.toStdString();
}

TEST_F(ImportacionTest, BadFilesImportNothing)
{
    const QByteArray buena = monedas({{{"M-1"}}, {{"M-2"}}});
    const struct {
        const char* que;
        QByteArray monedas;
        QByteArray billetes;
        bool critico;
        const char* mensaje;
    } casos[] = {
        {"garbage banknotes", buena, QByteArray("not a table at all, just text............................."), true,
         "Billetes.dbf no se puede leer"},
        {"cut banknotes", buena, billetes({{{"B-1"}}, {{"B-2"}}}).left(300), true, "Billetes.dbf no se puede leer"},
        {"no banknotes", buena, QByteArray(), false,
         "No existe el fichero de Billetes en el camino seleccionado. Seleccione otro camino."},
    };
    for (const auto& c : casos) {
        // Every name is removed for each case, since the case before renamed its .dat files to
        // .dbf.
        for (const char* n : {"Monedas.dat", "Monedas.dbf", "Billetes.dat", "Billetes.dbf"})
            QFile::remove(carpeta + n);
        fichero("Monedas.dat", c.monedas);
        if (!c.billetes.isNull())
            fichero("Billetes.dat", c.billetes);
        const auto ventana = importar();
        ASSERT_EQ(script.shown().size(), 1u) << c.que;
        EXPECT_TRUE(script.shown()[0].prompt.contains(c.mensaje)) << c.que << script.shown()[0].prompt.toStdString();
        EXPECT_EQ(script.shown()[0].style, c.critico ? forms::vbCritical : forms::vbExclamation) << c.que;
        // A failed read writes no card, leaves Aplicar enabled for another try and keeps the
        // prepared Monedas.dbf.
        EXPECT_EQ(count("Monedas"), 0) << c.que;
        EXPECT_TRUE(ventana->Aplicar->isEnabled()) << c.que;
        EXPECT_TRUE(QFileInfo::exists(carpeta + "Monedas.dbf")) << c.que;
    }

    // A folder text without its final separator names no file, and nothing changes on disk.
    auto ventana = std::make_unique<Importar>();
    // chopped(1) removes the final separator, so the folder text joined with a file name names no
    // file.
    ventana->AccesoColektra3->setText(carpeta.chopped(1));
    script.clear();
    ventana->Aplicar_Click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].prompt.startsWith("No existe el fichero de Monedas"));
}

TEST_F(ImportacionTest, ASecondImportFindsEveryCardPresentAndAClashOfNamesStopsIt)
{
    fichero("Monedas.dat", monedas({{{"M-1"}}}));
    fichero("Billetes.dat", billetes({{{"B-1"}}}));
    importar();
    // The second run finds M-1 and B-1 stored by the first and lists them instead of importing
    // them again.
    importar();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].prompt.contains(": M-1.")) << script.shown()[0].prompt.toStdString();
    EXPECT_TRUE(script.shown()[0].prompt.contains(": B-1."));
    EXPECT_EQ(count("Monedas"), 1);

    // Both names at once: the leftover cannot take its old name back.
    fichero("Monedas.dat", monedas({{{"M-9"}}}));
    // Now Monedas.dat and the Monedas.dbf of the first import both exist, and the error is
    // critical with no new card.
    importar();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].style, forms::vbCritical);
    EXPECT_TRUE(script.shown()[0].prompt.startsWith("Se produjo un error realizando la importación de datos."));
    EXPECT_EQ(count("Monedas"), 1);
}

TEST_F(ImportacionTest, AFailureHalfWayUndoesTheWholeImport)
{
    QString error;
    // The tables are read directly, so importarFichas runs without the window.
    QList<std::optional<TablaDbase>> antiguas{leerTablaDbase(monedas({{{"M-1"}}, {{"M-2"}}, {{"M-3"}}}), &error),
                                              leerTablaDbase(billetes({{{"B-1"}}}), &error)};
    const auto fallarEn = [](int tabla, int hechos, int) {
        // The throw comes at the first banknote progress call, after every coin was written; the
        // zero count of Monedas shows that those coins were undone as well.
        if (tabla == 1 && hechos == 0)
            db::raise(db::DiskFull);
    };
    EXPECT_THROW(importarFichas(base(), antiguas, fallarEn), db::Error);
    EXPECT_EQ(count("Monedas"), 0);
    EXPECT_EQ(count("Billetes"), 0);
}

// Cards the database refuses for their values (a reference too long for the field, a rule
// of the table) are listed, and the cards around them are imported in the same import.
TEST_F(ImportacionTest, ACardRefusedForItsValuesIsListedAndTheOthersAreImported)
{
    // The trigger refuses the -MALA references at insert, so those cards fail for a table rule
    // while the cards around them go in.
    for (const char* tabla : {"Monedas", "Billetes"})
        base().execute(QString("CREATE TRIGGER regla_%1 BEFORE INSERT ON %1 WHEN new.Referencia LIKE '*-MALA' "
                               "BEGIN SELECT RAISE(ABORT, 'referencia no admitida'); END")
                           .arg(tabla));
    fichero("Monedas.dat", monedas({{{"M-1"}}, {{"M-MALA"}}, {{"REFERENCIA-MUY-LARGA1"}}, {{"M-2"}}}));
    fichero("Billetes.dat", billetes({{{"B-MALA"}}, {{"B-1"}}}));
    const auto ventana = importar();

    ASSERT_EQ(script.shown().size(), 1u) << prompts().join("|").toStdString();
    EXPECT_EQ(script.shown()[0].style, forms::vbInformation);
    const QString texto = script.shown()[0].prompt;
    EXPECT_TRUE(texto.startsWith("Importación de datos realizada con éxito!\r\n\r\nFichas importadas: 3."))
        << texto.toStdString();
    // The expected text is built with db::errorText, so the test follows the wording of the db
    // layer.
    const QString regla = db::errorText(db::ValidationRule, "referencia no admitida");
    EXPECT_TRUE(texto.endsWith("No se han podido guardar estas fichas:\r\nM-MALA: " + regla
                               + "\r\nREFERENCIA-MUY-LARGA1: " + db::errorText(db::FieldTooSmall, "Referencia")
                               + "\r\nB-MALA: " + regla))
        << texto.toStdString();
    // Both tables' references, sorted and joined, check in one comparison which three cards were
    // stored.
    EXPECT_EQ(base()
                  .scalar("SELECT group_concat(Referencia, ' ') FROM (SELECT Referencia FROM Monedas UNION ALL "
                          "SELECT Referencia FROM Billetes ORDER BY 1)")
                  .toString(),
              "B-1 M-1 M-2");
    EXPECT_FALSE(ventana->Aplicar->isEnabled());
}

// A disk that fills up while the cards are written: the engine has then undone the whole
// transaction, so the import stops there. No card stays, and the window says that the disk
// is full and that nothing was imported.
TEST_F(ImportacionTest, ADiskThatFillsUpHalfWayStopsTheImportAndKeepsNoCard)
{
    // 300 seed rows per table, each with 200 characters of Observaciones, are committed in one
    // transaction so the file has a settled size before the limit is set.
    db::Transaction t(base());
    for (const char* tabla : {"Monedas", "Billetes"})
        base().execute(QString("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300) "
                               "INSERT INTO %1 (Referencia, Observaciones) SELECT printf('YA%05d', x), "
                               "hex(zeroblob(100)) FROM n")
                           .arg(tabla));
    t.commit();
    std::vector<RegistroPrueba> m;
    std::vector<RegistroPrueba> b;
    for (int i = 0; i < 300; ++i) {
        const QByteArray n = QByteArray::number(i);
        m.push_back({{"M-" + n, "1", "1975", "19960402", "", "2", "14", "3", "S", "EBC", "Observa " + n}});
        b.push_back({{"B-" + n, "5", "1957", "", "", "", "", "", "N", "MBC", "", "", "A " + n}});
    }
    fichero("Monedas.dat", monedas(m));
    fichero("Billetes.dat", billetes(b));
    const QString ruta = RutaPrograma() + "colektra.dat";
    // The database is closed so that the call below can reopen it under the disk limit.
    base().close();
    auto ventana = std::make_unique<Importar>();
    ventana->AccesoColektra3->setText(carpeta);
    script.clear();

    // Room for two pages more than the file holds. A small page cache has the engine write
    // pages out before the commit, as an import of many thousands of cards does with the
    // usual one.
    const QString dicho = testing_support::reportOnFullDisk(
        [&] {
            if (!AbrirBaseDatos(base(), ruta, false))
                return QStringLiteral("no abierta");
            // A negative cache_size is in KiB, so -64 keeps a 64 KiB cache.
            base().execute("PRAGMA cache_size = -64");
            ventana->Aplicar_Click();
            QStringList avisos;
            for (const forms::ShownMessage& s : script.shown())
                avisos << QString::number(s.style) + ' ' + s.prompt;
            return avisos.join('|');
        },
        long(QFileInfo(ruta).size()) + 8192);
    EXPECT_EQ(dicho.toStdString(),
              (QString::number(forms::vbCritical)
               + " Se produjo un error realizando la importación de datos.\r\n\r\nError número 3026: "
               + db::errorText(db::DiskFull) + "\r\n\r\nNo se ha importado ninguna ficha.")
                  .toStdString());
    ASSERT_TRUE(AbrirBaseDatos(base(), ruta, false));
    // integrity_check returns "ok" when the file is consistent after the engine undid the failed
    // transaction.
    EXPECT_EQ(base().scalar("PRAGMA integrity_check").toString(), "ok");
    for (const char* tabla : {"Monedas", "Billetes"})
        EXPECT_EQ(base().scalar(QString("SELECT count(*) FROM %1 WHERE Referencia NOT LIKE 'YA*'").arg(tabla)).toInt(),
                  0)
            << tabla;
    EXPECT_EQ(count("Monedas"), 300);
    EXPECT_EQ(count("Billetes"), 300);
}

TEST_F(ImportacionTest, BuscarPutsTheFolderOfThePickedFile)
{
    Importar ventana;
    const struct {
        QString elegido;
        QString caja;
    } casos[] = {{"/datos/colektra/MONEDAS.DAT", "/datos/colektra/"}, {"", "/datos/colektra/"}, {"suelto", "suelto"}};
    for (const auto& c : casos) {
        ventana.elegirFichero = [&](QWidget*) { return c.elegido; };
        ventana.Buscar_Click();
        EXPECT_EQ(ventana.AccesoColektra3->text(), c.caja);
    }
}

TEST_F(ImportacionTest, ValuesTheCardCannotHoldKeepTheNeutralValueAndAreListed)
{
    // dBASE fills a number too wide for its field with asterisks; a year below 1 is no date.
    fichero("Monedas.dat",
            monedas({{{"M-1", "********", "****", "", "12.5", "***", "4", "5"}}, {{"M-2", "3", "-50"}}}));
    fichero("Billetes.dat",
            billetes({{{"B-1", "100", "-999"}},
                      {{"B-2", "5", "0"}},
                      {{"B-3", "5", "-1"}},
                      {{"B-4", "5", "1957", "", "**********"}},
                      {{"B-5", "5", "1"}}}));
    importar();
    ASSERT_EQ(script.shown().size(), 1u) << prompts().join("|").toStdString();
    EXPECT_EQ(script.shown()[0].style, forms::vbInformation);
    const QString texto = script.shown()[0].prompt;
    EXPECT_EQ(count("Monedas"), 2);
    EXPECT_EQ(count("Billetes"), 5);

    const QDate cero(1899, 12, 30); // the date of the neutral number 0
    const struct {
        const char* tabla;
        const char* ref;
        const char* campo;
        db::Value esperado;
    } casos[] = {
        {"Monedas", "M-1", "Valor", 0.0},
        {"Monedas", "M-1", "Emision", QString("")},
        {"Monedas", "M-1", "ValorMercado", 12.5},
        {"Monedas", "M-1", "Localizacion", QString(". Pág: 4. Pos: 5")},
        {"Monedas", "M-2", "Emision", QString("-50")},
        {"Billetes", "B-1", "Valor", 100.0},
        {"Billetes", "B-1", "FechaEmision", cero},
        {"Billetes", "B-2", "FechaEmision", db::Value()},
        {"Billetes", "B-3", "FechaEmision", cero},
        {"Billetes", "B-4", "FechaEmision", QDate(1957, 1, 1)},
        {"Billetes", "B-4", "ValorMercado", 0.0},
        {"Billetes", "B-5", "FechaEmision", QDate(1, 1, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ref) + " " + c.campo);
        const db::Value v = campo(c.tabla, c.ref, c.campo);
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        if (c.esperado.kind() == db::Value::Date) {
            bool fecha = false;
            // toDate with a flag also checks that the stored value really converts to a date.
            EXPECT_EQ(v.toDate(&fecha), c.esperado.toDate());
            EXPECT_TRUE(fecha);
        } else if (c.esperado.kind() == db::Value::Double) {
            EXPECT_EQ(v.toDouble(), c.esperado.toDouble());
        } else {
            EXPECT_EQ(v.toString(), c.esperado.toString());
        }
    }

    for (const char* linea : {"M-1 (Valor): el campo VALOR del fichero de Colektra v3.0 contiene asteriscos",
                              "M-1 (Emision): el campo ANO del fichero de Colektra v3.0 contiene asteriscos",
                              "M-1 (Localizacion): el campo ALBUM del fichero de Colektra v3.0 contiene asteriscos",
                              "B-1 (FechaEmision): el año -999 no se puede guardar como fecha",
                              "B-3 (FechaEmision): el año -1 no se puede guardar como fecha",
                              "B-4 (ValorMercado): el campo MERCADO del fichero de Colektra v3.0 contiene asteriscos"})
        EXPECT_TRUE(texto.contains(linea)) << linea << "\n" << texto.toStdString();
    // what the box says happened is what the fields hold
    EXPECT_TRUE(texto.contains("(el campo se queda con 0, o en blanco si es de texto)")) << texto.toStdString();
    // The report must not call these fields empty, since they keep 0 or blank text.
    EXPECT_FALSE(texto.contains("vacío"));
    for (const char* limpia : {"M-2 (", "B-2 (", "B-5 ("})
        EXPECT_FALSE(texto.contains(limpia)) << limpia;
}
