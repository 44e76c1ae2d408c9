/*
 * Tests how a card (Ficha) moves rows of the Monedas, Billetes and Sellos tables into its controls
 * and back. Each test seeds rows through base().execute, opens a collection by its letter with
 * abrir, and shows a row with verFicha or MostrarFicha. It then checks control texts, or, after
 * modificar has driven edit and accept through Botones_Click, reads the stored value back with
 * campo. The cases cover display formats, blanking what the next row lacks, storing typed text by
 * field kind, photos that depend on their file and Ver box, and what LimpiarFicha leaves in the
 * yes/no options.
 */
#include "colektra/fichas/tests/fichas_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace colektra;
using colektra_test::FichaTest;

namespace {

class MapeoFicha : public FichaTest {
protected:
    // A1 fills nearly every kind of field: a value with three decimals, a fraction code XYZ,
    // Repetida -1, both dates and a photo. A2 leaves most fields Null and gives Emision as a year
    // range, so showing A2 after A1 shows whether leftovers are cleared.
    void monedas()
    {
        base().execute(
            "INSERT INTO Monedas (Referencia, COD_Pais, Valor, COD_MFraccion, Repetida, Emision, FechaAdquisicion, "
            "COD_Ceca, ValorCompra, ValorMercado, Observaciones, Historia, TextoAnverso, FotoAnverso, Diametro, Peso, "
            "Localizacion) VALUES ('A1', 'ES', 2.345, 'XYZ', -1, '5/3/2000', '2000-03-05', 'MAD', 1234.5, NULL, 'obs', "
            "NULL, 'anverso', 'a.png', 20, 0.5, 'Caja 1')");
        base().execute("INSERT INTO Monedas (Referencia, COD_Pais, Valor, COD_MFraccion, Repetida, Emision, Historia) "
                       "VALUES ('A2', 'ES', 1, 'CTS', 0, '1868-1870', 'historia')");
    }

    // Modify and accept the shown card with `cambio` applied to it.
    void modificar(const std::function<void(Ficha&)>& cambio = {})
    {
        // cambio runs after button 4 and before button 9, so its edits are part of what button 9
        // stores.
        ficha->Botones_Click(4);
        if (cambio)
            cambio(*ficha);
        ficha->Botones_Click(9);
    }
};

TEST_F(MapeoFicha, ShowsEachKindOfFieldAndEmptiesWhatTheNextCardLacks)
{
    monedas();
    Ficha& f = abrir('M');
    verFicha("A1");
    EXPECT_EQ(f.Referencia->text(), "A1");
    EXPECT_EQ(f.Codigos[0]->text(), "ES");
    EXPECT_EQ(f.InfoTabla[0]->text(), QString::fromUtf8("España"));
    EXPECT_EQ(f.MonNac->text(), "Peseta");
    EXPECT_EQ(f.InfoTabla[1]->text(), "Madrid");
    EXPECT_EQ(f.Valor->text(), "2.35");           // "2,35" with its comma made a point
    EXPECT_EQ(f.CODMonFra->currentText(), "XYZ"); // kept though the country lacks it
    EXPECT_TRUE(f.OpcionSi->isChecked());
    // Emision stored as '5/3/2000' reads as a date, so it shows in the same dd-mmm-yyyy form as
    // the ISO FechaAdquisicion.
    EXPECT_EQ(f.Emision->text(), "05-mar-2000");
    EXPECT_EQ(f.FechaAdquisicion->text(), "05-mar-2000");
    EXPECT_EQ(f.ValorCompra->text(), "1234.50");
    EXPECT_EQ(f.ValorMercado->text(), "");
    EXPECT_EQ(f.Diametro->text(), "20.00");
    EXPECT_EQ(f.Peso->text(), "0.50");
    EXPECT_EQ(f.Observaciones->toPlainText(), "obs");
    EXPECT_EQ(f.Descripcion[0]->toPlainText(), "anverso");
    EXPECT_EQ(f.fotoTag(0), "a.png");
    EXPECT_EQ(f.Localizacion->text(), "Caja 1");

    // The recordset is moved straight to A2 and MostrarFicha refills the controls without a clear
    // first. The checks below show that each field A2 lacks is blanked rather than kept from A1.
    ASSERT_TRUE(fichas().findFirst(db::eq("Referencia", "A2")));
    f.MostrarFicha(fichas());
    EXPECT_EQ(f.Observaciones->toPlainText(), "");
    EXPECT_EQ(f.Localizacion->text(), "");
    EXPECT_EQ(f.Descripcion[0]->toPlainText(), "");
    EXPECT_EQ(f.fotoTag(0), "");
    EXPECT_EQ(f.FechaAdquisicion->text(), "");
    // A year range is not a date, so Emision shows its text as stored.
    EXPECT_EQ(f.Emision->text(), "1868-1870");
    EXPECT_EQ(f.CODMonFra->currentText(), "CTS");
    EXPECT_EQ(f.InfoMonFra->text(), QString::fromUtf8("Céntimo"));
    // The fraction list is rebuilt from A2's country, so XYZ from A1 is gone.
    EXPECT_EQ(f.CODMonFra->count(), 2); // the country's codes, nothing left of the card before
    EXPECT_TRUE(f.OpcionNo->isChecked());
}

TEST_F(MapeoFicha, AnUnchangedCardIsStoredAsItWas)
{
    monedas();
    abrir('M');
    verFicha("A1");
    modificar();
    // No prompts means accepting raised no message box.
    EXPECT_EQ(prompts(), QStringList());
    // Valor keeps its three decimals although the card showed 2.35, and Emision keeps '5/3/2000'
    // rather than the shown form, so an unchanged field is not rewritten from its screen text.
    EXPECT_DOUBLE_EQ(campo("Monedas", "A1", "Valor").toDouble(), 2.345);
    EXPECT_EQ(campo("Monedas", "A1", "COD_MFraccion").toString(), "XYZ");
    EXPECT_EQ(campo("Monedas", "A1", "Emision").toString(), "5/3/2000");
    EXPECT_EQ(campo("Monedas", "A1", "FechaAdquisicion").toString(), "2000-03-05");
    EXPECT_TRUE(campo("Monedas", "A1", "ValorMercado").isNull());
    EXPECT_TRUE(campo("Monedas", "A1", "Historia").isNull());
    EXPECT_EQ(campo("Monedas", "A1", "FotoAnverso").toString(), "a.png");
    EXPECT_EQ(campo("Monedas", "A1", "Repetida").toInt(), -1);
}

TEST_F(MapeoFicha, TypedValuesAreStoredByTheirKind)
{
    // Marks cases whose field holds text or a date; no numeric case in the table expects -1.
    constexpr double kTexto = -1; // the field is compared as text
    struct Caso {
        char letra;
        const char* control; // object name of the box
        const char* tecleado;
        const char* campo;
        double numero;     // what a number field holds
        const char* texto; // what a text or date field holds; "" for Null
    } casos[] = {
        {'M', "Valor", "1,5", "Valor", 1.5, ""},
        {'M', "ValorCompra", "1 000", "ValorCompra", 1000, ""},
        {'M', "ValorMercado", "", "ValorMercado", 0, ""},
        {'M', "Peso", "2.345", "Peso", 2.345, ""},
        {'M', "Emision", "1/2/1999", "Emision", kTexto, "1/2/1999"},
        {'M', "Localizacion", "  Caja 2 ", "Localizacion", kTexto, "  Caja 2 "},
        {'M', "FechaAdquisicion", "5/3/00", "FechaAdquisicion", kTexto, "2000-03-05"},
        {'M', "FechaAdquisicion", "no es fecha", "FechaAdquisicion", kTexto, ""},
        {'B', "Valor", ".5", "Valor", 0.5, ""},
        {'B', "FechaEmision", "5/3/2000", "FechaEmision", kTexto, "2000-03-05"},
        {'B', "NumeroSerie", "A'123", "NumeroSerie", kTexto, "A'123"},
        {'S', "Cantidad", "1.000", "Cantidad", 1000, ""},
        {'S', "TiradaReal", "1500,5", "TiradaReal", 1500.5, ""},
        {'S', "CodYvert", "Y-1", "CodYvert", kTexto, "Y-1"},
    };
    // Each case empties the table, inserts a single row R1 with Valor 7 and rebuilds the card, so
    // no case sees another's state.
    for (const Caso& c : casos) {
        const QString tabla = coleccion(QChar::fromLatin1(c.letra))->tabla;
        const std::string caso = std::string(1, c.letra) + " " + c.control + " " + c.tecleado;
        base().execute(QStringLiteral("DELETE FROM ") + tabla);
        base().execute(QStringLiteral("INSERT INTO %1 (Referencia, Valor) VALUES ('R1', 7)").arg(tabla));
        ficha.reset();
        abrir(c.letra);
        verFicha("R1");
        modificar([&](Ficha& f) {
            // The box is found by object name, so each control entry must equal a QLineEdit's
            // objectName.
            f.findChild<QLineEdit*>(QString::fromLatin1(c.control))->setText(QString::fromUtf8(c.tecleado));
        });
        EXPECT_EQ(prompts(), QStringList()) << caso;
        const db::Value v = campo(tabla, "R1", QString::fromLatin1(c.campo));
        // A numeric case compares as a double, and an empty texto expects Null. For example "no es
        // fecha" in FechaAdquisicion is stored as Null, while "5/3/00" is stored as "2000-03-05".
        if (c.numero != kTexto)
            EXPECT_DOUBLE_EQ(v.toDouble(), c.numero) << caso;
        else if (*c.texto == 0)
            EXPECT_TRUE(v.isNull()) << caso;
        else
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.texto)) << caso;
    }
}

TEST_F(MapeoFicha, BanknoteFaceValueAndStampCountsShowAsTheyAreRead)
{
    // B1 and B2 check that a banknote's Valor shows without padding to two decimals. B2 also has a
    // Null issue date, and S1 has a fractional Cantidad.
    base().execute("INSERT INTO Billetes (Referencia, Valor, FechaEmision) VALUES ('B1', 0.5, '1975-12-01'), "
                   "('B2', 1.23456789012345, NULL)");
    base().execute("INSERT INTO Sellos (Referencia, Valor, Cantidad, TiradaPrevista, Emitido) VALUES "
                   "('S1', 3, 1500.5, 2000000, -1)");
    Ficha& b = abrir('B');
    verFicha("B1");
    // A banknote value shows in textoNominal's form, with no leading zero and no fixed decimals,
    // unlike a coin's two decimals.
    EXPECT_EQ(b.Valor->text(), ".5");
    EXPECT_EQ(b.FechaEmision->text(), "01-dic-1975");
    verFicha("B2");
    EXPECT_EQ(b.Valor->text(), "1.23456789012345");
    EXPECT_EQ(b.FechaEmision->text(), "");

    ficha.reset();
    Ficha& s = abrir('S');
    verFicha("S1");
    // A stamp's Valor gets two decimals, but Cantidad keeps the comma of textoCantidad ("1500,5"),
    // unlike coin amounts, whose comma became a point.
    EXPECT_EQ(s.Valor->text(), "3.00");
    EXPECT_EQ(s.Cantidad->text(), "1500,5");
    EXPECT_EQ(s.TiradaPrevista->text(), "2000000");
    EXPECT_TRUE(s.OpcionSi->isChecked());
}

TEST_F(MapeoFicha, APhotoShowsWhenItsFileIsThereAndItsBoxTicked)
{
    // The saved 8x8 image gives A1's FotoAnverso a file to load under the test home. The file
    // FotoReverso names is never created.
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(home.file("Fotos/a.png")));
    monedas();
    base().execute("UPDATE Monedas SET FotoReverso = 'falta.png' WHERE Referencia = 'A1'");
    Ficha& f = abrir('M');
    verFicha("A1");
    EXPECT_FALSE(f.Foto[0]->pixmap().isNull());
    EXPECT_TRUE(f.Foto[1]->pixmap().isNull());
    EXPECT_EQ(f.fotoTag(1), "falta.png");

    // Unticking Ver[0] and reshowing the same row hides the picture but keeps its name in the tag.
    f.Ver[0]->setChecked(false);
    f.MostrarFicha(fichas());
    EXPECT_TRUE(f.Foto[0]->pixmap().isNull());
    EXPECT_EQ(f.fotoTag(0), "a.png");

    // LimpiarFicha empties both tags as well.
    f.LimpiarFicha();
    EXPECT_EQ(f.fotoTag(0), "");
    EXPECT_EQ(f.fotoTag(1), "");
}

TEST_F(MapeoFicha, ClearingTurnsTheYesOptionOffAndKeepsNo)
{
    monedas();
    Ficha& f = abrir('M');
    verFicha("A2");
    ASSERT_TRUE(f.OpcionNo->isChecked());
    // After A2 (No checked), clearing leaves No checked. After A1 (Si checked), clearing leaves
    // neither option checked. The fraction combo is emptied in both cases.
    f.LimpiarFicha();
    EXPECT_FALSE(f.OpcionSi->isChecked());
    EXPECT_TRUE(f.OpcionNo->isChecked());
    EXPECT_EQ(f.Referencia->text(), "");
    EXPECT_EQ(f.Codigos[0]->text(), "");
    EXPECT_EQ(f.CODMonFra->count(), 0);
    EXPECT_EQ(f.Historia->toPlainText(), "");

    verFicha("A1");
    f.LimpiarFicha();
    EXPECT_FALSE(f.OpcionSi->isChecked());
    EXPECT_FALSE(f.OpcionNo->isChecked());
}

} // namespace
