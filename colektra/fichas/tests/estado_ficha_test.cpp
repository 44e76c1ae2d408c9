// The card as the windows hold it, read, changed, checked and stored without any window.
#include "colektra/core/registro_configuracion.h"
#include "colektra/core/ficha/conjunto_fichas.h"
#include "colektra/core/ficha/estado_ficha.h"
#include "colektra/fichas/tests/fichas_fixture.h"
#include "colektra/fichas/validacion_ficha.h"
#include "platform/db/error.h"

using namespace colektra;
using colektra_test::FichaTest;

namespace {

// Collection description for a letter; every state and set below is built from it.
const Coleccion& col(char letra) { return *coleccion(QChar::fromLatin1(letra)); }

// Adds to the card fixture a way to open a collection's card set directly and read one card into
// an EstadoFicha, with no window.
class EstadoFichaTest : public FichaTest {
protected:
    // The set of a collection's cards as the table view opens it, standing on `referencia`.
    ConjuntoFichas conjunto(char letra, const QString& referencia = {})
    {
        // Reopens the fixture's one shared recordset on the collection's table. When a referencia
        // is given, findFirst moves the recordset to that card and must find it.
        AbrirConsulta(base(), QStringLiteral("SELECT * FROM ") + col(letra).tabla + QLatin1Char(' '), fichas());
        if (!referencia.isEmpty())
            EXPECT_TRUE(fichas().findFirst(db::eq(QStringLiteral("Referencia"), referencia)));
        // The set holds a pointer to the fixture's recordset, so it follows every later reopen of
        // that recordset.
        return ConjuntoFichas(&fichas());
    }
    // Builds an empty state for the collection and lets the set fill it from the card the
    // recordset stands on.
    EstadoFicha leida(char letra, const QString& referencia)
    {
        EstadoFicha e(col(letra));
        conjunto(letra, referencia).leer(e);
        return e;
    }
};

// Each row types a text into one box of an empty state. ponerTexto reports whether that collection
// has the box, and texto gives back what the box kept.
TEST(EstadoFicha, EachBoxTakesItsTextAsTheWindowsBoxDoes)
{
    struct Caso {
        char letra;
        Control control;
        int indice;
        const char* puesto;
        const char* tomado; // nullptr: the collection has no such box
    } casos[] = {
        {'M', Control::Valor, 0, "1,5", "1.5"},
        {'M', Control::ValorCompra, 0, "1.234,5", "1.234.5"},
        {'M', Control::Peso, 0, "0,25", "0.25"},
        {'B', Control::Valor, 0, "1,5", "1,5"}, // a banknote's face value keeps its comma
        {'S', Control::Cantidad, 0, "1500,5", "1500,5"},
        {'M', Control::Codigos, 7, "ABCDEFG", "ABCDE"},
        {'S', Control::Codigos, 11, "xy", "xy"},
        {'M', Control::Observaciones, 0, "  línea\r\notra ", "  línea\r\notra "},
        {'M', Control::Foto, 1, "r.png", "r.png"},
        {'M', Control::CODMonFra, 0, "PTA", "PTA"},
        {'B', Control::Emision, 0, "1868", nullptr},
        {'S', Control::Descripcion, 1, "dorso", nullptr},
        {'M', Control::Codigos, 8, "X", nullptr},
    };
    // In M, the decimal boxes turn every comma into a point, so 1.234,5 gives 1.234.5. B's Valor
    // and S's Cantidad keep the comma. M's eighth code box keeps only five characters. M has no
    // ninth code box and S has no second description.
    for (const Caso& c : casos) {
        EstadoFicha e(col(c.letra));
        const bool hay = e.ponerTexto(c.control, c.indice, QString::fromUtf8(c.puesto));
        EXPECT_EQ(hay, c.tomado != nullptr) << c.letra << " " << c.puesto;
        EXPECT_EQ(e.texto(c.control, c.indice), c.tomado ? QString::fromUtf8(c.tomado) : QString())
            << c.letra << " " << c.puesto;
    }
}

TEST(EstadoFicha, TheSecondCurrencyFollowsTheValueAndTheConfiguration)
{
    RegistroConfiguracion c;
    colektra_test::segundasMonedas(c);
    struct Caso {
        const char* tecleado;
        const char* compra;
        const char* mercado;
    } casos[] = {
        {"10", "(1.663,86 Pts)", "(25,00 Euros)"},
        {"0,001", "(,17 Pts)", "(,00 Euros)"}, // read once its comma is a point
        {"-5", "(-831,93 Pts)", "(-12,50 Euros)"},
        {"", "(0 Pts)", "(0 Euros)"},
        {"abc", "(0 Pts)", "(0 Euros)"},
        {"1.234,5", "(205,32 Pts)", "(3,09 Euros)"},
        {"1e308", "", ""}, // too large to convert
        {"1e400", "", ""},
    };
    // One state is reused; each case overwrites both boxes before the two conversions.
    EstadoFicha e(col('S'));
    for (const Caso& caso : casos) {
        e.ponerTexto(Control::ValorCompra, 0, QString::fromUtf8(caso.tecleado));
        e.ponerTexto(Control::ValorMercado, 0, QString::fromUtf8(caso.tecleado));
        // A text that does not read as a number converts as 0 with no decimals. The expected texts
        // show 1.234,5 read as 1.234: 1.234 × 166.386 = 205.32 and 1.234 × 2.5 ≈ 3.09.
        EXPECT_EQ(e.segundaMoneda(Control::ValorCompra, c), QString::fromUtf8(caso.compra)) << caso.tecleado;
        EXPECT_EQ(e.segundaMoneda(Control::ValorMercado, c), QString::fromUtf8(caso.mercado)) << caso.tecleado;
    }
}

// The second argument of quitarFoto says whether the file is to be deleted; only then is the name
// added to fotosABorrar.
TEST(EstadoFicha, ARemovedPhotoIsListedOnceAndOnlyWhenItsFileIsToGo)
{
    EstadoFicha e(col('M'));
    e.ponerTexto(Control::Foto, 0, "a.png");
    e.ponerTexto(Control::Foto, 1, "b.png");
    // Side 0 is removed with its file and side 1 without, so only a.png is listed.
    e.quitarFoto(0, true);
    e.quitarFoto(1, false);
    e.quitarFoto(1, true); // no photo left on that side: nothing more
    EXPECT_EQ(e.texto(Control::Foto, 0), "");
    EXPECT_EQ(e.texto(Control::Foto, 1), "");
    EXPECT_EQ(e.fotosABorrar, QStringList{"a.png"});
    // The same name removed again from the other side is not listed a second time.
    e.ponerTexto(Control::Foto, 1, "a.png");
    e.quitarFoto(1, true);
    EXPECT_EQ(e.fotosABorrar, QStringList{"a.png"});
    // limpiar also empties the list of files to delete.
    e.limpiar();
    EXPECT_TRUE(e.fotosABorrar.isEmpty());
}

// Cards are inserted straight into the tables, so reading alone decides how each field is written.
TEST_F(EstadoFichaTest, ReadingGivesEachFieldTheTextOfItsKind)
{
    // Repetida -1 reads into si as true; A2 has no Repetida and reads false.
    base().execute("INSERT INTO Monedas (Referencia, COD_Pais, Valor, COD_MFraccion, Repetida, Emision, "
                   "FechaAdquisicion, ValorCompra, Diametro, Observaciones, FotoReverso, COD_SubFamilia) VALUES "
                   "('A1', 'ES', 2.345, 'XYZ', -1, '5/3/2000', '2000-03-05', 1234.5, 20, 'obs', 'r.png', 'LARGO7')");
    base().execute("INSERT INTO Monedas (Referencia, Emision) VALUES ('A2', '1868-1870')");
    base().execute("INSERT INTO Billetes (Referencia, Valor, FechaEmision) VALUES ('B1', 0.5, '1975-12-01')");
    base().execute("INSERT INTO Sellos (Referencia, Cantidad, Emitido) VALUES ('S1', 1500.5, 0)");

    // Numbers read with a point and two decimals, for example 2.345 gives 2.35 and 20 gives 20.00.
    // A date-like Emision is written as dd-mmm-yyyy with Spanish month names, and a null field
    // reads as empty.
    const EstadoFicha m = leida('M', "A1");
    const std::pair<Control, const char*> monedas[] = {
        {Control::Referencia, "A1"},
        {Control::Valor, "2.35"},
        {Control::CODMonFra, "XYZ"},
        {Control::Emision, "05-mar-2000"},
        {Control::FechaAdquisicion, "05-mar-2000"},
        {Control::ValorCompra, "1234.50"},
        {Control::ValorMercado, ""},
        {Control::Diametro, "20.00"},
        {Control::Observaciones, "obs"},
        {Control::Historia, ""},
    };
    for (const auto& [control, texto] : monedas)
        EXPECT_EQ(m.texto(control), QString::fromUtf8(texto)) << texto;
    EXPECT_EQ(m.texto(Control::Codigos, 0), "ES");
    // COD_SubFamilia fills the eighth code box, which cuts LARGO7 to its five-character limit.
    EXPECT_EQ(m.texto(Control::Codigos, 7), "LARGO");
    EXPECT_EQ(m.texto(Control::Foto, 1), "r.png");
    EXPECT_TRUE(m.si);
    // An Emision that is not a date is shown unchanged.
    EXPECT_EQ(leida('M', "A2").texto(Control::Emision), "1868-1870");
    EXPECT_FALSE(leida('M', "A2").si);

    const EstadoFicha b = leida('B', "B1");
    // A banknote's value drops the leading zero, and a stamp's Cantidad is written with a comma.
    EXPECT_EQ(b.texto(Control::Valor), ".5");
    EXPECT_EQ(b.texto(Control::FechaEmision), "01-dic-1975");
    EXPECT_EQ(leida('S', "S1").texto(Control::Cantidad), "1500,5");
}

TEST_F(EstadoFichaTest, AStoredCardReadsBackAsItWasTypedAndAnUnchangedOneKeepsItsValues)
{
    // Typed into an empty card and added.
    EstadoFicha nueva(col('S'));
    // In Alta mode guardar adds the card as a new row.
    nueva.modo = ModoFicha::Alta;
    // The quote in Referencia has to reach the table intact. FechaAdquisicion is not a date and is
    // stored as null, and both 1 000 and 1.000 are stored as 1000.
    const std::pair<Control, const char*> tecleados[] = {
        {Control::Referencia, "S'1"},
        {Control::Valor, "7,25"},
        {Control::CODMonFra, "PTA"},
        {Control::FechaEmision, "5/3/2000"},
        {Control::FechaAdquisicion, "no es fecha"},
        {Control::ValorCompra, "1 000"},
        {Control::Cantidad, "1.000"},
        {Control::CodYvert, "Y-1"},
        {Control::Descripcion, "  con blancos "},
        {Control::Foto, "s.png"},
        {Control::Localizacion, ""},
    };
    for (const auto& [control, texto] : tecleados)
        nueva.ponerTexto(control, 0, QString::fromUtf8(texto));
    // A stamp's code box 9 is stored in COD_Cancelacion.
    nueva.ponerTexto(Control::Codigos, 9, "CAN");
    // For a stamp, si is stored in the Emitido field.
    nueva.si = true;
    ConjuntoFichas fichasS = conjunto('S');
    fichasS.guardar(nueva);
    EXPECT_EQ(fichas().value("Referencia").toString(), "S'1"); // the set stands on the card added

    const struct {
        const char* campo;
        db::Value valor;
    } guardados[] = {
        {"Valor", 7.25},
        {"COD_Moneda", "PTA"},
        {"FechaEmision", QDate(2000, 3, 5)},
        {"FechaAdquisicion", db::Value()},
        {"ValorCompra", 1000.0},
        {"Cantidad", 1000.0},
        {"Descripcion", "  con blancos "},
        {"Foto", "s.png"},
        {"Localizacion", ""},
        {"COD_Cancelacion", "CAN"},
        {"Emitido", true},
        {"Historia", ""},
    };
    // Each field is compared by the kind of the expected value: booleans, doubles, dates, and
    // anything else as text; an expected null only has to be null. Historia was never typed and is
    // stored as an empty text, not as null.
    for (const auto& g : guardados) {
        const db::Value v = campo("Sellos", "S'1", QString::fromLatin1(g.campo));
        EXPECT_EQ(v.isNull(), g.valor.isNull()) << g.campo;
        if (g.valor.kind() == db::Value::Bool)
            EXPECT_EQ(v.toBool(), g.valor.toBool()) << g.campo;
        else if (g.valor.kind() == db::Value::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), g.valor.toDouble()) << g.campo;
        else if (g.valor.kind() == db::Value::Date)
            EXPECT_EQ(v.toDate(), g.valor.toDate()) << g.campo;
        else if (!g.valor.isNull())
            EXPECT_EQ(v.toString(), g.valor.toString()) << g.campo;
    }

    // Read back, the numbers show with a point and two decimals, and Descripcion keeps its blanks.
    const EstadoFicha releida = leida('S', "S'1");
    EXPECT_EQ(releida.texto(Control::Valor), "7.25");
    EXPECT_EQ(releida.texto(Control::FechaEmision), "05-mar-2000");
    EXPECT_EQ(releida.texto(Control::ValorCompra), "1000.00");
    EXPECT_EQ(releida.texto(Control::Descripcion), "  con blancos ");
    EXPECT_EQ(releida.texto(Control::Codigos, 9), "CAN");
    EXPECT_TRUE(releida.si);

    // Read and stored again unchanged: what the boxes round or cut is stored as it was.
    base().execute("UPDATE Sellos SET Valor = 2.345, Historia = NULL WHERE Referencia = 'S''1'");
    ConjuntoFichas otra = conjunto('S', "S'1");
    EstadoFicha igual(col('S'));
    otra.leer(igual);
    EXPECT_EQ(igual.texto(Control::Valor), "2.35");
    igual.modo = ModoFicha::Modificacion;
    // Stored with nothing typed, neither field is written, so 2.345 and the null survive.
    otra.guardar(igual);
    EXPECT_DOUBLE_EQ(campo("Sellos", "S'1", "Valor").toDouble(), 2.345);
    EXPECT_TRUE(campo("Sellos", "S'1", "Historia").isNull());

    // A box changed and changed back is unchanged; one changed stores its text.
    igual.ponerTexto(Control::Valor, 0, "3");
    igual.ponerTexto(Control::Valor, 0, "2.35");
    // A stamp's code box 4 is stored in COD_Color.
    igual.ponerTexto(Control::Codigos, 4, "RO");
    otra.guardar(igual);
    EXPECT_DOUBLE_EQ(campo("Sellos", "S'1", "Valor").toDouble(), 2.345);
    EXPECT_EQ(campo("Sellos", "S'1", "COD_Color").toString(), "RO");
    // The modifications changed the one row and added none.
    EXPECT_EQ(cuenta("Sellos"), 1);
}

TEST_F(EstadoFichaTest, AFailedStoreLeavesTheEditBufferAndCarriesTheDatabasesReason)
{
    base().execute("INSERT INTO Monedas (Referencia, Valor) VALUES ('1', 1), ('2', 2)");
    // The trigger makes every update on Monedas abort with the message no, so any store of a
    // modified coin fails.
    base().execute("CREATE TRIGGER sin_cambios BEFORE UPDATE ON Monedas BEGIN SELECT RAISE(ABORT, 'no'); END");
    ConjuntoFichas set = conjunto('M', "2");
    EstadoFicha e(col('M'));
    set.leer(e);
    e.ponerTexto(Control::Valor, 0, "9");
    e.modo = ModoFicha::Consulta;
    set.guardar(e); // browsing stores nothing
    EXPECT_EQ(fichas().editMode(), db::EditMode::None);
    e.modo = ModoFicha::Modificacion;
    // In Modificacion mode the database refuses, and guardar throws db::Error with a non-empty
    // description.
    try {
        set.guardar(e);
        ADD_FAILURE() << "stored";
    } catch (const db::Error& error) {
        EXPECT_FALSE(error.description().isEmpty());
    }
    // After the failure the recordset is out of edit mode, the row still holds 2, and the set
    // still stands on card 2.
    EXPECT_EQ(fichas().editMode(), db::EditMode::None);
    EXPECT_DOUBLE_EQ(campo("Monedas", "2", "Valor").toDouble(), 2);
    EXPECT_EQ(fichas().value("Referencia").toString(), "2");

    // No set at all: the failure is the database's, never a crash.
    ConjuntoFichas ninguno;
    // A default-built set has no recordset: it reports not open and zero cards, and both storing
    // and moving throw db::Error.
    EXPECT_FALSE(ninguno.abierto());
    EXPECT_EQ(ninguno.numero(), 0);
    EXPECT_THROW(ninguno.guardar(e), db::Error);
    EXPECT_THROW(ninguno.mover(ConjuntoFichas::Paso::Siguiente), db::Error);
}

TEST_F(EstadoFichaTest, MovingStopsAtEachEndAndDeletingNamesThePhotos)
{
    base().execute("INSERT INTO Billetes (Referencia, FotoAnverso, FotoReverso) VALUES ('1', 'a.png', NULL), "
                   "('2', 'b.png', 'c.png')");
    // The set opens standing on card 1 of two.
    ConjuntoFichas set = conjunto('B', "1");
    EXPECT_EQ(set.numero(), 2);
    // mover returns 0 when it moves. At the first card Anterior returns 7, and at the last card
    // Siguiente returns 8; neither of them moves.
    EXPECT_EQ(set.mover(ConjuntoFichas::Paso::Anterior), 7);
    EXPECT_EQ(fichas().value("Referencia").toString(), "1");
    EXPECT_EQ(set.mover(ConjuntoFichas::Paso::Siguiente), 0);
    EXPECT_EQ(set.mover(ConjuntoFichas::Paso::Siguiente), 8);
    EXPECT_EQ(fichas().value("Referencia").toString(), "2");
    EXPECT_EQ(set.mover(ConjuntoFichas::Paso::Primera), 0);
    EXPECT_EQ(fichas().value("Referencia").toString(), "1");
    EXPECT_EQ(set.mover(ConjuntoFichas::Paso::Ultima), 0);

    // eliminar deletes the current card, card 2 here, and with true returns both of its photo
    // names.
    EXPECT_EQ(set.eliminar(col('B'), true), QStringList({"b.png", "c.png"}));
    // After the deletion, volverAlUltimo puts the set on a remaining card, here card 1.
    set.volverAlUltimo();
    EXPECT_EQ(fichas().value("Referencia").toString(), "1");
    // With false no names are returned, even though card 1 has a.png, and the table is then empty.
    EXPECT_EQ(set.eliminar(col('B'), false), QStringList());
    EXPECT_EQ(set.numero(), 0);
    EXPECT_EQ(cuenta("Billetes"), 0);
}

TEST_F(EstadoFichaTest, ACardReadIsValidatedAgainstItsTablesSizes)
{
    base().execute("INSERT INTO Billetes (Referencia, Valor, NumeroSerie) VALUES ('B1', 5, 'N-1')");
    EstadoFicha e = leida('B', "B1");
    // The card passes as read and shows no message.
    EXPECT_TRUE(ValidarFicha(e));
    EXPECT_TRUE(script.shown().empty());
    e.ponerTexto(Control::NumeroSerie, 0, QString(31, 'n'));
    // reglaIncumplida takes a function giving each field's size. NumeroSerie allows 30 here, so 31
    // characters break the rule, and the message uses the field's display name.
    EXPECT_EQ(reglaIncumplida(e, [](const QString& campo) { return campo == "NumeroSerie" ? 30 : 0; }),
              QString::fromUtf8("El campo Nº DE SERIE es más largo de 30 caracteres."));
    // A zero value counts as empty or wrong, so ValidarFicha fails and shows the message.
    e.ponerTexto(Control::Valor, 0, "0");
    EXPECT_FALSE(ValidarFicha(e));
    EXPECT_EQ(script.lastPrompt(), QString::fromUtf8("El campo VALOR está vacio o contiene datos incorrectos."));
    EXPECT_EQ(e.texto(Control::Valor), "0"); // checking changes nothing
}

TEST_F(EstadoFichaTest, ACountTypedWithADotIsStoredAsTheNumberItShows)
{
    // A dot not followed by exactly three digits is the decimal separator; one that is
    // groups thousands.
    const struct {
        const char* tecleado;
        double guardado;
    } casos[] = {
        {"1.5", 1.5},    {"1,5", 1.5},        {"0.25", 0.25},         {"12", 12},
        {"1.000", 1000}, {"1.234,5", 1234.5}, {"2.000.000", 2000000}, {"1.2345", 1.2345},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        const QString referencia = QStringLiteral("S%1").arg(++n);
        EstadoFicha nueva(col('S'));
        nueva.modo = ModoFicha::Alta;
        nueva.ponerTexto(Control::Referencia, 0, referencia);
        nueva.ponerTexto(Control::Valor, 0, "1");
        // The same text goes into the stamp's three count boxes.
        for (Control control : {Control::TiradaPrevista, Control::TiradaReal, Control::Cantidad})
            nueva.ponerTexto(control, 0, QString::fromUtf8(caso.tecleado));
        // Each case must pass validation before it is stored.
        ASSERT_TRUE(ValidarFicha(nueva));
        ConjuntoFichas fichasS = conjunto('S');
        fichasS.guardar(nueva);
        // For example, 1.000 stores 1000, 1.5 and 1,5 both store 1.5, and 1.2345 stores 1.2345
        // because four digits follow the dot.
        for (const char* campoS : {"TiradaPrevista", "TiradaReal", "Cantidad"})
            EXPECT_DOUBLE_EQ(campo("Sellos", referencia, campoS).toDouble(), caso.guardado) << campoS;
    }
    EXPECT_TRUE(script.shown().empty());

    EstadoFicha mala(col('S'));
    mala.ponerTexto(Control::Referencia, 0, "S0");
    mala.ponerTexto(Control::Valor, 0, "1");
    // 1.2.3 has two dots, each followed by a single digit, and breaks a rule named after TIRADA
    // PREVISTA.
    mala.ponerTexto(Control::TiradaPrevista, 0, "1.2.3");
    EXPECT_EQ(reglaIncumplida(mala, [](const QString&) { return 0; }),
              QString::fromUtf8("El campo TIRADA PREVISTA contiene datos incorrectos."));
}

TEST_F(EstadoFichaTest, TheThreeCardsTakeAValueWithADecimalCommaAlike)
{
    const struct {
        char letra;
        const char* tabla;
        const char* tecleado;
        double guardado;
    } casos[] = {
        {'M', "Monedas", "1,5", 1.5},  {'B', "Billetes", "1,5", 1.5}, {'S', "Sellos", "1,5", 1.5},
        {'B', "Billetes", "0,5", 0.5}, {'B', "Billetes", "1.5", 1.5}, {'B', "Billetes", "2.000", 2000},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(1, caso.letra) + " " + caso.tecleado);
        const QString referencia = QStringLiteral("R%1").arg(++n);
        EstadoFicha nueva(col(caso.letra));
        nueva.modo = ModoFicha::Alta;
        nueva.ponerTexto(Control::Referencia, 0, referencia);
        // Valor typed as 1,5 stores 1.5 in all three tables. For banknotes, 0,5 stores 0.5, 1.5
        // stores 1.5 and 2.000 stores 2000.
        nueva.ponerTexto(Control::Valor, 0, QString::fromUtf8(caso.tecleado));
        ASSERT_TRUE(ValidarFicha(nueva)) << script.lastPrompt().toStdString();
        ConjuntoFichas set = conjunto(caso.letra);
        set.guardar(nueva);
        EXPECT_DOUBLE_EQ(campo(caso.tabla, referencia, "Valor").toDouble(), caso.guardado);
    }

    // A face value read shows with a point, and a card read passes as it shows.
    base().execute("INSERT INTO Billetes (Referencia, Valor) VALUES ('B05', 0.5), ('B0125', 0.125)");
    // Values read back, .5 and the three-decimal 0.125, must pass validation just as they show.
    for (const char* referencia : {"B05", "B0125"}) {
        EstadoFicha e = leida('B', referencia);
        EXPECT_TRUE(ValidarFicha(e)) << referencia << " " << e.texto(Control::Valor).toStdString();
    }
    EXPECT_EQ(leida('B', "B05").texto(Control::Valor), ".5");
}

} // namespace
