/*
 * Tests the card validator. The first test calls reglaIncumplida directly with a Carta of texts by
 * control and index and a fixed table of sizes, then compares the returned message, which is empty
 * when the card passes. The second opens a real card and goes through ValidarFicha, so sizes come
 * from the table definition and a failure shows a message box.
 */
#include "colektra/fichas/tests/fichas_fixture.h"
#include "colektra/fichas/validacion_ficha.h"

#include <QLineEdit>
#include <QMap>

using namespace colektra;

namespace {

// A card as the validator reads it: texts by control and index, the rest empty; the
// sizes of the schema.
struct Carta {
    // Keyed by the control as an int and its index; con returns *this so calls chain.
    QMap<QPair<int, int>, QString> textos;
    Carta& con(Control c, const QString& texto, int indice = 0)
    {
        textos[{int(c), indice}] = texto;
        return *this;
    }
};

QString validar(char letra, const Carta& carta)
{
    // Fields missing from this map get size 0, which the validator treats as no limit. Every COD_
    // field gets 5 whatever the map says.
    const QMap<QString, int> tamanos{{"Referencia", 20},   {"Emision", 30},      {"Localizacion", 100},
                                     {"NumeroSerie", 30},  {"CodYvert", 20},     {"CodEdifil", 20},
                                     {"FotoAnverso", 255}, {"FotoReverso", 255}, {"Foto", 255},
                                     {"COD_MFraccion", 5}, {"COD_Moneda", 5}};
    return reglaIncumplida(
        *coleccion(QChar::fromLatin1(letra)),
        [&](Control c, int i) {
            // A control never set gives an empty QString.
            return carta.textos.value({int(c), i});
        },
        [&](const QString& campo) { return campo.startsWith("COD_") ? 5 : tamanos.value(campo, 0); });
}

// The smallest card that passes: a reference and a nonzero value.
Carta valida() { return Carta().con(Control::Referencia, "R1").con(Control::Valor, "5"); }

TEST(ReglaIncumplida, NamesTheFirstRuleTheCardBreaks)
{
    // One character over the 20 allowed for CodYvert and CodEdifil.
    const QString x21 = QString(21, 'x');
    // Where two limits are broken, the message names the first one checked: Emision before
    // Localizacion, CodYvert before CodEdifil. A reference with a trailing space inside 20 passes,
    // but a leading space pushing it to 21 fails, because length counts the untrimmed text. Coin
    // Valor "1,5" fails because that field reads only point numbers.
    struct Caso {
        char letra;
        Carta carta;
        const char* mensaje; // "" when the card passes
    } casos[] = {
        {'M', valida(), ""},
        {'M', Carta().con(Control::Valor, "0"), "El campo REFERENCIA está vacio o es más largo de 20 caracteres."},
        {'M', Carta().con(Control::Referencia, "   ").con(Control::Valor, "5"),
         "El campo REFERENCIA está vacio o es más largo de 20 caracteres."},
        {'M', Carta().con(Control::Referencia, QString(20, 'r')).con(Control::Valor, "5"), ""},
        {'M', Carta().con(Control::Referencia, QString(19, 'r') + " ").con(Control::Valor, "5"), ""},
        {'M', Carta().con(Control::Referencia, " " + QString(20, 'r')).con(Control::Valor, "5"),
         "El campo REFERENCIA está vacio o es más largo de 20 caracteres."},
        {'M', valida().con(Control::Codigos, "123456", 3),
         "El campo PROVEEDOR está vacio o es más largo de 5 caracteres."},
        {'M', valida().con(Control::Codigos, "12345", 3), ""},
        {'S', valida().con(Control::Codigos, "123456", 6),
         "El campo FAMILIA está vacio o es más largo de 5 caracteres."},
        {'S', valida().con(Control::Codigos, "123456", 9),
         "El campo CANCELACION está vacio o es más largo de 5 caracteres."},
        {'M', valida().con(Control::Valor, ""), "El campo VALOR está vacio o contiene datos incorrectos."},
        {'M', valida().con(Control::Valor, "0.00"), "El campo VALOR está vacio o contiene datos incorrectos."},
        {'M', valida().con(Control::Valor, "abc"), "El campo VALOR está vacio o contiene datos incorrectos."},
        // Text that is not wholly a number is refused, not read as its leading number.
        {'M', valida().con(Control::Valor, "1,5"), "El campo VALOR está vacio o contiene datos incorrectos."},
        {'M', valida().con(Control::Valor, "12 monedas"), "El campo VALOR está vacio o contiene datos incorrectos."},
        {'M', valida().con(Control::Valor, "0.5"), ""},
        {'M', valida().con(Control::Valor, "-2"), ""},
        {'M', valida().con(Control::Valor, "1 000"), ""},
        {'M', valida().con(Control::Emision, QString(31, 'e')).con(Control::Localizacion, QString(101, 'l')),
         "El campo ACUÑACION es más largo de 30 caracteres."},
        {'M', valida().con(Control::Localizacion, QString(101, 'l')),
         "El campo LOCALIZACION es más largo de 100 caracteres."},
        {'B', valida().con(Control::NumeroSerie, QString(31, 'n')),
         "El campo Nº DE SERIE es más largo de 30 caracteres."},
        {'S', valida().con(Control::CodYvert, x21).con(Control::CodEdifil, x21),
         "El campo CODIGO YVERT es más largo de 20 caracteres."},
        {'S', valida().con(Control::CodEdifil, x21), "El campo CODIGO EDIFIL es más largo de 20 caracteres."},
        // The other numbers and every declared text length.
        {'M', valida().con(Control::ValorCompra, "12abc"), "El campo VALOR DE COMPRA contiene datos incorrectos."},
        // Purchase and market values stay within what the program keeps as money.
        {'M', valida().con(Control::ValorCompra, "922337203685477").con(Control::ValorMercado, "-922337203685477"), ""},
        {'B', valida().con(Control::ValorMercado, "-922337203685478"),
         "El campo VALOR DE MERCADO admite importes entre -922.337.203.685.477 y 922.337.203.685.477."},
        {'S', valida().con(Control::ValorCompra, "1e300"),
         "El campo VALOR DE COMPRA admite importes entre -922.337.203.685.477 y 922.337.203.685.477."},
        {'M', valida().con(Control::Peso, "2.5").con(Control::ValorMercado, ""), ""},
        {'S', valida().con(Control::Cantidad, "1.000").con(Control::TiradaReal, "1500,5"), ""},
        {'S', valida().con(Control::TiradaPrevista, "mil"), "El campo TIRADA PREVISTA contiene datos incorrectos."},
        {'M', valida().con(Control::Foto, QString(256, 'f'), 1),
         "El campo FOTO DEL REVERSO es más largo de 255 caracteres."},
        {'S', valida().con(Control::CODMonFra, "ABCDEF"), "El campo MONEDA O FRACCION es más largo de 5 caracteres."},
        // Dates and free texts pass whatever they hold.
        {'B', valida().con(Control::FechaEmision, "no es fecha").con(Control::Observaciones, QString(5000, 'o')), ""},
    };
    // Tags each failure with the letter and the expected message.
    for (const Caso& c : casos)
        EXPECT_EQ(validar(c.letra, c.carta), QString::fromUtf8(c.mensaje)) << c.letra << " " << c.mensaje;
}

class ValidarFichaTest : public colektra_test::FichaTest {};

TEST_F(ValidarFichaTest, ReadsTheSizesTheTableDeclaresAndShowsTheBrokenRule)
{
    // Nothing is inserted; validation works on the new card's controls and the sizes Billetes
    // declares.
    Ficha& f = abrir('B');
    f.Referencia->setText(QString(20, 'r'));
    f.Valor->setText("5");
    EXPECT_TRUE(ValidarFicha(f.estado()));
    f.Referencia->setText(QString(21, 'r'));
    EXPECT_FALSE(ValidarFicha(f.estado()));
    // A single message titled Mensaje in the critical style, and the control keeps its 21
    // characters rather than being cut.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Mensaje");
    EXPECT_EQ(script.shown()[0].style, forms::vbCritical);
    EXPECT_EQ(script.shown()[0].prompt,
              QString::fromUtf8("El campo REFERENCIA está vacio o es más largo de 20 caracteres."));
    EXPECT_EQ(f.Referencia->text(), QString(21, 'r'));
}

} // namespace
