/*
 * Builds a small collection for each listing test and an empty print work database beside it, and
 * gives helpers to look at what a run leaves behind. The constructor creates colektra.prn with the
 * print tables and replaces the whole program configuration with its defaults for a fixed day. It
 * points the photo folder below the program path and writes four one-colour PNGs there before
 * inserting the cards that name them. printRows opens the print database on its own to count rows,
 * and the PDF helpers run the poppler command-line tools, so tests that use them check havePoppler
 * first.
 */
#pragma once
#include "colektra/core/ajustes.h"
#include "colektra/core/configuracion.h"
#include "colektra/core/esquema.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/paises/tests/referencia_fixture.h"
#include "platform/settings/whole_file.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace colektra_test {

// A small collection: two coins (one with an obverse photo), one banknote with both photos,
// two stamps (one with a photo), with the print work database of a first start.
class ListadoTest : public ReferenciaTest {
protected:
    ListadoTest()
    {
        using colektra::RutaPrograma;
        colektra::crearBaseDatos(RutaPrograma() + "colektra.prn", colektra::claveBaseDatos(),
                                 colektra::tablasImpresion(), false);
        colektra::RegistroConfiguracion& c = colektra::programa().DatosConfiguracion;
        // Replacing the configuration as a whole keeps values an earlier test changed from
        // carrying over, and the fixed date keeps anything taken from the start day the same from
        // run to run.
        c = colektra::configuracionPorDefecto(RutaPrograma(), QDate(2024, 3, 1));
        c.CarpetaFotos = RutaPrograma() + "Fotos/";
        c.C1MonedaCompra = QString("EUR");
        // The blanks around the code are kept on purpose, and the coin listing is still expected
        // to head its column "Mercado (USD)".
        c.C1MonedaMercado = QString(" USD ");
        QDir().mkpath(c.CarpetaFotos);
        // Only these four files are written, so "falta.png", which A1 names as its reverse, has no
        // file behind it.
        photo("a1.png", Qt::red);
        photo("b1a.png", Qt::green);
        photo("b1r.png", Qt::blue);
        photo("s1.png", Qt::yellow);

        db::Database& b = base();
        b.execute("INSERT INTO Paises (COD, Nombre) VALUES ('ES', 'España')");
        // -1 is the true value of these boolean fields, as with A1's Repetida below, which the
        // photo listing prints as "Sí".
        b.execute("INSERT INTO MonedasNacionales (COD, Nombre, COD_PAIS, EsMonNac) VALUES ('PTA', 'Peseta', 'ES', -1)");
        b.execute("INSERT INTO Cecas (COD, Nombre) VALUES ('M', 'Madrid')");
        b.execute("INSERT INTO Temas (COD, Nombre) VALUES ('FA', 'Fauna')");
        b.execute("INSERT INTO Monedas (Referencia, COD_Pais, Valor, COD_MFraccion, Emision, COD_EstadoCon, COD_Ceca, "
                  "ValorCompra, ValorMercado, FotoAnverso, FotoReverso, TextoAnverso, Repetida) VALUES ('A1', 'ES', 5, "
                  "'PTA', '1868', '00001', 'M', 10.5, 20, 'a1.png', 'falta.png', 'Busto de la reina', -1)");
        // A2 names country 'XX', which no Paises row has, so its country comes out Null, and its
        // full Emision date is printed as 05-mar-1870.
        b.execute("INSERT INTO Monedas (Referencia, COD_Pais, Valor, Emision, ValorCompra, ValorMercado) VALUES "
                  "('A2', 'XX', 0.25, '1870-03-05', 2, 3.25)");
        b.execute("INSERT INTO Billetes (Referencia, NumeroSerie, COD_Pais, Valor, COD_MFraccion, FechaEmision, "
                  "ValorCompra, ValorMercado, FotoAnverso, FotoReverso) VALUES ('B1', 'X123', 'ES', 100, 'PTA', "
                  "'1950-01-02', 7, 9, 'b1a.png', 'b1r.png')");
        b.execute(
            "INSERT INTO Sellos (Referencia, COD_Pais, Valor, COD_Tema, Cantidad, ValorCompra, ValorMercado, Foto) "
            "VALUES ('S1', 'ES', 1, 'FA', 3, 1.5, 2, 's1.png')");
        b.execute("INSERT INTO Sellos (Referencia, COD_Pais, Valor, Cantidad, ValorCompra, ValorMercado) "
                  "VALUES ('S2', 'ES', 2, 1, 0.5, 1)");
    }

    // Writes a 40×30 PNG of one colour into the configured photo folder. A failing ASSERT_TRUE
    // only returns from this helper.
    static void photo(const QString& name, Qt::GlobalColor color)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QString reason;
        ASSERT_TRUE(
            settings::writeWholeFile(colektra::programa().DatosConfiguracion.CarpetaFotos + name, bytes, &reason));
    }

    // Opens a separate shared connection on each call, so the count shows the file as a run left
    // it rather than through a connection the test holds.
    int printRows(const QString& table)
    {
        db::Database prn = db::Database::open(colektra::RutaPrograma() + "colektra.prn", db::OpenMode::Shared,
                                              colektra::claveBaseDatos());
        return prn.scalar("SELECT COUNT(*) FROM " + table).toInt();
    }

    static bool havePoppler() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

    // The text of a PDF file with runs of blanks made one.
    static QString pdfText(const QString& path)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", path, "-"});
        // The 30-second limit keeps a hung tool from stalling the test, and whatever it wrote by
        // then is read.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    // The number of pictures a PDF file holds.
    static int pdfImages(const QString& path)
    {
        QProcess p;
        p.start("pdfimages", {"-list", path});
        p.waitForFinished(30000);
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // pdfimages -list writes two heading lines and then one line per image. A missing tool
        // writes nothing, and max() turns the resulting -2 into 0.
        return std::max<int>(0, int(lines.size()) - 2); // two heading lines
    }
};

} // namespace colektra_test
