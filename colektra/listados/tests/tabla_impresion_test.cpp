/*
 * Tests the step that copies a collection's cards from the main database into its print table.
 * FilasImpresion fills the table and reads rows back by index, and terminar() hands the connection
 * back with the table emptied again, which fill checks. Code fields come back as names and a full
 * issue date as a text date, photos come back as the file's bytes only when the file lies inside
 * the photo folder, and a value the table cannot take raises db::Error naming the card and the
 * field. EscritorImpresion is also driven directly over a FichasVista cursor to check that only
 * the printed columns are written.
 */
#include "colektra/core/base_datos.h"
#include "colektra/listados/fichas_vista.h"
#include "colektra/listados/filas_impresion.h"
#include "colektra/listados/tabla_impresion.h"
#include "colektra/listados/tests/listado_fixture.h"
#include "colektra/tablas/vistas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QFile>

using namespace colektra;
using namespace colektra_test;

namespace {

class TablaImpresionTest : public ListadoTest {
protected:
    // Copies the collection's cards into its print table and reads them back, by reference.
    QMap<QString, FilaListado> fill(QChar letter, bool photos)
    {
        db::Database prn = db::Database::open(RutaPrograma() + "colektra.prn", db::OpenMode::Shared, claveBaseDatos());
        // The connection is moved into the rows object, and terminar() is how the test gets it
        // back for the count below.
        FilasImpresion rows(std::move(prn), letter, photos, base(), {});
        QMap<QString, FilaListado> out;
        for (int i = 0; i < rows.total(); ++i)
            out.insert(rows.fila(i).valor("Referencia").toString(), rows.fila(i));
        db::Database used = rows.terminar();
        EXPECT_EQ(used.scalar("SELECT COUNT(*) FROM " + tablaColeccion(letter)).toInt(), 0);
        return out;
    }

    static QByteArray bytesOf(const QString& photo)
    {
        QFile f(programa().DatosConfiguracion.CarpetaFotos + photo);
        // An unopened file reads as empty bytes, which would not match a loaded photo.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(TablaImpresionTest, CoinsCarryNamesTheirIssueAsADateAndTheirOwnPhotos)
{
    // A3 has no Emision, to check that an empty issue stays Null.
    base().execute("INSERT INTO Monedas (Referencia, Valor) VALUES ('A3', 1)");
    const QMap<QString, FilaListado> rows = fill('M', true);
    ASSERT_EQ(rows.size(), 3);
    const FilaListado& a1 = rows["A1"];
    EXPECT_EQ(a1.valor("COD_Pais").toString(), "España");
    EXPECT_EQ(a1.valor("COD_MFraccion").toString(), "Peseta");
    EXPECT_EQ(a1.valor("COD_EstadoCon").toString(), "EBC (Excelentemente bien conservada)");
    EXPECT_EQ(a1.valor("Emision").toString(), "1868");
    EXPECT_EQ(a1.valor("ImagenAnverso").toBytes(), bytesOf("a1.png"));
    EXPECT_TRUE(a1.valor("ImagenReverso").isNull()); // its file is missing
    EXPECT_TRUE(a1.valor("Repetida").toBool());
    // A full stored date is turned into day-month-year text, while the bare year "1868" stays as
    // it was typed.
    EXPECT_EQ(rows["A2"].valor("Emision").toString(), "05-mar-1870");
    EXPECT_TRUE(rows["A2"].valor("COD_Pais").isNull()); // no such country
    EXPECT_TRUE(rows["A3"].valor("Emision").isNull());

    // Without photos the image columns stay Null and only the file names are copied.
    const QMap<QString, FilaListado> plain = fill('M', false);
    EXPECT_TRUE(plain["A1"].valor("ImagenAnverso").isNull());
    EXPECT_EQ(plain["A1"].valor("FotoAnverso").toString(), "a1.png");
}

TEST_F(TablaImpresionTest, PhotosAreReadOnlyFromThePhotoFolderWhateverItEndsWith)
{
    // Without its trailing separator the folder's name is the start of more paths than the
    // folder's own files. The photo named '../outside.png' lies outside the folder and must not be
    // read.
    QString carpeta = programa().DatosConfiguracion.CarpetaFotos;
    if (carpeta.endsWith('/'))
        carpeta.chop(1);
    QFile outside(carpeta + "/../outside.png");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("not a photo of the collection");
    outside.close();
    base().execute("INSERT INTO Monedas (Referencia, Valor, FotoAnverso) VALUES ('A3', 1, '../outside.png')");
    programa().DatosConfiguracion.CarpetaFotos = carpeta; // no separator at its end

    const QMap<QString, FilaListado> rows = fill('M', true);
    EXPECT_TRUE(rows["A3"].valor("ImagenAnverso").isNull());
    QFile a1(carpeta + "/a1.png");
    ASSERT_TRUE(a1.open(QIODevice::ReadOnly));
    EXPECT_EQ(rows["A1"].valor("ImagenAnverso").toBytes(), a1.readAll());
}

TEST_F(TablaImpresionTest, BanknotesKeepTheirIssueDateAndStampsFillOnePhoto)
{
    const FilaListado b1 = fill('B', true)["B1"];
    EXPECT_EQ(b1.valor("FechaEmision").toDate(), QDate(1950, 1, 2));
    EXPECT_EQ(b1.valor("NumeroSerie").toString(), "X123");
    EXPECT_EQ(b1.valor("ImagenAnverso").toBytes(), bytesOf("b1a.png"));
    EXPECT_EQ(b1.valor("ImagenReverso").toBytes(), bytesOf("b1r.png"));

    const QMap<QString, FilaListado> stamps = fill('S', true);
    // Stamps have a single photo column, Imgfoto.
    EXPECT_EQ(stamps["S1"].valor("Imgfoto").toBytes(), bytesOf("s1.png"));
    EXPECT_EQ(stamps["S1"].valor("COD_Tema").toString(), "Fauna");
    EXPECT_TRUE(stamps["S2"].valor("Imgfoto").isNull());

    db::Database prn = db::Database::open(RutaPrograma() + "colektra.prn", db::OpenMode::Shared, claveBaseDatos());
    // A letter with no print table makes the constructor throw.
    EXPECT_THROW(FilasImpresion(std::move(prn), 'X', false, base(), {}), db::Error);
}

// A listing writes only the columns it prints, yet a value it could not show in any column
// still stops it, naming the card and the field.
TEST_F(TablaImpresionTest, AListingWritesOnlyWhatItPrintsButChecksEveryValue)
{
    db::Database prn = db::Database::open(RutaPrograma() + "colektra.prn", db::OpenMode::Shared, claveBaseDatos());
    // Each call walks the collection's cards and hands each one to a writer told which columns the
    // listing prints.
    const auto copy = [&](QChar letter, bool photos, const QStringList& printed) {
        FichasVista cards(base(), letter, {});
        EscritorImpresion writer(prn, letter, photos, printed);
        for (; !cards.fin(); cards.siguiente())
            writer.agregar(cards);
    };
    // The lower-case "referencia" still fills Referencia, and TextoAnverso and FotoAnverso, which
    // are not printed, stay Null.
    copy('M', true, {"referencia", "ImagenAnverso"});
    db::Recordset coins = prn.openRecordset("SELECT Referencia, TextoAnverso, FotoAnverso, ImagenAnverso FROM Monedas "
                                            "ORDER BY rowid",
                                            db::RecordsetType::Snapshot);
    ASSERT_FALSE(coins.eof());
    EXPECT_EQ(coins.value(0).toString(), "A1");
    EXPECT_TRUE(coins.value(1).isNull());
    EXPECT_TRUE(coins.value(2).isNull());
    EXPECT_EQ(coins.value(3).toBytes(), bytesOf("a1.png"));

    // printing none of the card's columns still gives a row a card
    copy('S', false, {"Imgfoto"});
    // Both stamps get a row even though only Imgfoto is printed and photos are off.
    EXPECT_EQ(prn.scalar("SELECT COUNT(*) FROM Sellos").toInt(), 2);

    base().execute("INSERT INTO Billetes (Referencia, FechaEmision) VALUES ('B-9', '-999-01-01')");
    try {
        // Only Referencia is printed, yet B-9's date is still checked and makes the copy throw.
        copy('B', false, {"Referencia"});
        ADD_FAILURE() << "a date the print table cannot take was written";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains("La ficha B-9 tiene en el campo «Fecha de emisión»"))
            << e.message().toStdString();
    }
}

} // namespace
