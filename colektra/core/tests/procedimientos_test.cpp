/*
 * Checks small helpers against tables of inputs and expected outputs: path splitting, comma
 * conversion, reminders and data versions. The FicheroACampo test instead builds a print database
 * in a temporary home. It writes files of several sizes into a binary field and reads each one
 * back with a query.
 */
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/procedimientos.h"
#include "colektra/core/programa.h"
#include "colektra/core/recordatorios.h"
#include "colektra/core/rutas.h"
#include "platform/db/database.h"
#include "platform/testing/temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace colektra;

TEST(Rutas, TheProgramFolderEndsInASeparator)
{
    testing_support::TempHome home("colektra");
    EXPECT_EQ(RutaPrograma(), home.path() + "/");
    EXPECT_TRUE(RutaPrograma().endsWith('/'));
}

TEST(Rutas, SplittersScanFromTheEnd)
{
    // A splitter that finds no separator returns the whole path. The extension is whatever follows
    // the last dot, even past a slash, so "a.b/c" gives "b/c".
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* extension;
    } cases[] = {
        {"/home/ana/Fotos/moneda1.bmp", "moneda1.bmp", "/home/ana/Fotos/", "bmp"},
        {"moneda1.bmp", "moneda1.bmp", "moneda1.bmp", "bmp"},
        {"/home/ana/Fotos/", "", "/home/ana/Fotos/", "/home/ana/Fotos/"},
        {"a.b/c", "c", "a.b/", "b/c"},
        {"fichero.", "fichero.", "fichero.", ""},
        {"", "", "", ""},
        {"/", "", "/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NombreFichero(c.path), c.name) << c.path;
        EXPECT_EQ(CarpetaFichero(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtensionFichero(c.path), c.extension) << c.path;
    }
}

TEST(ComaAPunto, TurnsEveryCommaIntoAPoint)
{
    // Only commas change, so a point already there stays and both separators end as points.
    EXPECT_EQ(ComaAPunto("1.234,56"), "1.234.56");
    EXPECT_EQ(ComaAPunto(",,a,"), "..a.");
    EXPECT_EQ(ComaAPunto(""), "");
    EXPECT_EQ(ComaAPunto("12"), "12");
}

TEST(FicheroACampo, AppendsExactlyTheFileInChunks)
{
    testing_support::TempHome home("colektra");
    programa().reiniciar();
    crearBaseDatos(home.file("colektra.prn"), claveBaseDatos(), tablasImpresion(), false);
    db::Database prn;
    ASSERT_TRUE(AbrirBaseDatos(prn, home.file("colektra.prn"), false));
    db::Recordset rs;
    AbrirConsulta(prn, "SELECT * FROM Sellos", rs);

    for (int size : {0, 5, 16384, 40000}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + i / 300) & 0xFF);
        QFile f(home.file("foto.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();

        rs.addNew();
        rs["Referencia"] = QStringLiteral("S%1").arg(size);
        FicheroACampo(home.file("foto.jpg"), rs, "Imgfoto");
        // A missing file is passed next for the same field. The check below still expects the
        // first file's bytes, so this call must leave the field untouched.
        FicheroACampo(home.file("no-hay.jpg"), rs, "Imgfoto");
        rs.update();
        const db::Value stored = prn.scalar("SELECT Imgfoto FROM Sellos WHERE Referencia = ?",
                                            {db::Value(QStringLiteral("S%1").arg(size))});
        // An empty file leaves the field null.
        if (size == 0)
            EXPECT_TRUE(stored.isNull());
        else
            EXPECT_EQ(stored.toBytes(), bytes) << size;
    }
    programa().reiniciar();
}

TEST(Recordatorios, DaysAndDataVersions)
{
    // With a setting of 15, 116 - 100 = 16 is due and 115 - 100 = 15 is not. A zero setting is
    // never due, and neither is a current value below the last one.
    EXPECT_TRUE(tocaRecordatorio(15, 100, 116));
    EXPECT_FALSE(tocaRecordatorio(15, 100, 115));
    EXPECT_FALSE(tocaRecordatorio(0, 0, 50000));
    EXPECT_FALSE(tocaRecordatorio(15, 200, 100));
    EXPECT_TRUE(tocaRecordatorio(-1, 100, 100)); // a negative setting asks every time, as before
    for (const char* old : {"1.0", "1.0a", "1.0b", "1.0c", "1.1", " 1.1 "})
        EXPECT_TRUE(necesitaActualizacion(old)) << old;
    // An empty value, 1.2 itself, later versions and 1.0d all count as current.
    for (const char* current : {"1.2", "", "2.0", "1.2 ", "1.0d"})
        EXPECT_FALSE(necesitaActualizacion(current)) << current;
}
