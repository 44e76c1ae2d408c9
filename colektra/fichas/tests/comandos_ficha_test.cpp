/*
 * Tests the command buttons of a card window over the three collections, M, B and S, against a
 * test database. Buttons 0 and 1 step back and forth, 2 and 3 jump to the ends, 4 modifies, 5
 * deletes, 6 adds, 8 cancels and 9 saves; ExisteReferencia and SiguienteReferencia are tested too.
 * The script object records each shown prompt and answers in queued order, so each test checks
 * both the questions asked and the rows left. Failures are forced by triggers that abort writes,
 * or by closing the record set.
 */
#include "colektra/fichas/referencias.h"
#include "colektra/fichas/tests/fichas_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace colektra;
using colektra_test::FichaTest;

namespace {

// The texts shown at the start and at the end of the set, and the question asked after a new card
// is saved.
const QString kMensaje7 = QString::fromUtf8("Se ha llegado al principio del fichero.");
const QString kMensaje8 = QString::fromUtf8("Se ha llegado al final del fichero.");
const QString kArrastrar = QString::fromUtf8("¿Desea arrastrar los datos a la ficha siguiente?");

class ComandosFicha : public FichaTest {
protected:
    // Fills a table with three cards, references 1 to 3, each with a value equal to its reference.
    void tres(const char* tabla)
    {
        base().execute(QStringLiteral("INSERT INTO %1 (Referencia, Valor) VALUES ('1', 1), ('2', 2), ('3', 3)")
                           .arg(QString::fromLatin1(tabla)));
    }
    // Editing is shown by the cancel button (8) being visible while button 0 is hidden.
    bool editando() const { return !ficha->Botones[8]->isHidden() && ficha->Botones[0]->isHidden(); }
};

TEST_F(ComandosFicha, BrowsingStopsAtEachEndAndSaysSo)
{
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        script.clear();
        Ficha& f = abrir(letra);
        // abrir is repeated after the insert so the set includes the three rows.
        base().execute(QStringLiteral("INSERT INTO %1 (Referencia, Valor) VALUES ('1', 1), ('2', 2), ('3', 3)")
                           .arg(f.coleccion().tabla));
        abrir(letra);
        verFicha("1");
        // Going back from the first card stays on it and shows message 7.
        f.Botones_Click(0);
        EXPECT_EQ(f.Referencia->text(), "1") << letra;
        EXPECT_EQ(script.lastPrompt(), kMensaje7) << letra;
        f.Botones_Click(1);
        EXPECT_EQ(f.Referencia->text(), "2") << letra;
        f.Botones_Click(3);
        EXPECT_EQ(f.Referencia->text(), "3") << letra;
        script.clear();
        // Going past the last card likewise stays on it, and only message 8 shows.
        f.Botones_Click(1);
        EXPECT_EQ(f.Referencia->text(), "3") << letra;
        EXPECT_EQ(prompts(), QStringList{kMensaje8}) << letra;
        f.Botones_Click(2);
        EXPECT_EQ(f.Referencia->text(), "1") << letra;
    }
}

TEST_F(ComandosFicha, AFailedMoveIsReportedAndTheWindowStaysUsable)
{
    tres("Billetes");
    Ficha& f = abrir('B');
    verFicha("2");
    // With the set closed the next move fails. Exactly one message starts with the failure text,
    // and card 2 stays shown.
    fichas().close();
    f.Botones_Click(1);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].prompt.startsWith("No se ha podido pasar a otra ficha."));
    EXPECT_EQ(f.Referencia->text(), "2");
    // Reopening the set makes browsing work again in the same window.
    abrir('B');
    f.Botones_Click(3);
    EXPECT_EQ(f.Referencia->text(), "3");
}

TEST_F(ComandosFicha, NewCardsOfEachCollectionAreStoredAndTheirDataCarriedOnWhenAsked)
{
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        script.clear();
        Ficha& f = abrir(letra);
        const QString tabla = f.coleccion().tabla;
        nuevaFicha();
        // A quote in the reference checks that it is written and searched as data.
        f.Referencia->setText("N'1");
        f.Codigos[0]->setText("ES");
        // Country ES offers two foreign currencies; the second, CTS, is chosen to check what gets
        // stored.
        ASSERT_EQ(f.CODMonFra->count(), 2);
        f.CODMonFra->setCurrentIndex(1);
        f.Valor->setText("2.5");
        f.OpcionSi->setChecked(true);
        // Answers are queued before the action that asks for them.
        script.answer(forms::vbYes); // carry the data on
        f.Botones_Click(9);
        EXPECT_EQ(prompts(), QStringList{kArrastrar}) << letra;
        EXPECT_EQ(cuenta(tabla), 1) << letra;
        EXPECT_EQ(campo(tabla, "N'1", f.coleccion().campoDe(Control::CODMonFra)->campo).toString(), "CTS") << letra;
        // A set yes/no option is stored as -1.
        EXPECT_EQ(campo(tabla, "N'1", f.coleccion().nombreSiNo).toInt(), -1) << letra;
        EXPECT_EQ(fichas().value("Referencia").toString(), "N'1") << letra;
        EXPECT_EQ(f.Referencia->text(), "N'1");
        // After a yes, the data stays in the form and the window is still editing a new card.
        EXPECT_TRUE(editando());

        // The same reference again is refused before anything is written.
        script.clear();
        f.Botones_Click(9);
        EXPECT_EQ(prompts(), QStringList{QString::fromUtf8("La referencia especificada ya existe en el fichero.")});
        EXPECT_EQ(cuenta(tabla), 1);

        script.clear();
        f.Referencia->setText("N2");
        script.answer(forms::vbNo);
        // After a no, the form clears for the next card and the mode stays Alta. The 2.5 typed for
        // the first card is still stored with N2.
        f.Botones_Click(9);
        EXPECT_EQ(cuenta(tabla), 2);
        EXPECT_DOUBLE_EQ(campo(tabla, "N2", "Valor").toDouble(), 2.5);
        EXPECT_EQ(f.Referencia->text(), ""); // cleared for the next one
        EXPECT_EQ(f.modo(), ModoFicha::Alta);

        // Cancel shows the card added last.
        f.Botones_Click(8);
        EXPECT_EQ(f.Referencia->text(), "N2");
        EXPECT_FALSE(editando());
    }
}

TEST_F(ComandosFicha, AModifiedCardIsStoredAndShownAgainWhileBrowsing)
{
    tres("Sellos");
    Ficha& f = abrir('S');
    verFicha("2");
    f.Botones_Click(4);
    // Modifying locks the reference and disables the next-reference button.
    EXPECT_TRUE(f.Referencia->isReadOnly());
    EXPECT_FALSE(f.ProxRef->isEnabled());
    EXPECT_EQ(f.modo(), ModoFicha::Modificacion);
    // A comma decimal is accepted, stored as 7.25 and shown back with a point.
    f.Valor->setText("7,25");
    f.Localizacion->setText("Album 3");
    f.Botones_Click(9);
    EXPECT_DOUBLE_EQ(campo("Sellos", "2", "Valor").toDouble(), 7.25);
    EXPECT_EQ(campo("Sellos", "2", "Localizacion").toString(), "Album 3");
    EXPECT_EQ(f.Valor->text(), "7.25");
    EXPECT_FALSE(editando());
    // Modifying adds no row.
    EXPECT_EQ(cuenta("Sellos"), 3);
}

// Thousands of cards under a filter, as the table view opens them: a card chosen well past the
// first screen and modified so that it leaves the filter or sorts elsewhere keeps its place;
// browsing goes on to its neighbours in the list, and the card can be modified and deleted.
TEST_F(ComandosFicha, AModifiedCardKeepsItsPlaceAmongThousandsUnderAFilter)
{
    // ValorMercado equals each card's number, so the filter ValorMercado > 100 keeps cards 101 to
    // 5000.
    constexpr int kFichas = 5000;
    struct Caso {
        char letra;
        const char* orden;
        int numero;    // the card modified
        QString valor; // its new market value
        bool alante;   // reached with Alante from the card before, else chosen in the list
    };
    // Card 278 set to 50 drops below 100 and leaves the filter. Sorted by ValorMercado, 942 at
    // 101.5 moves between cards 101 and 102, 817 at 150.5 between 150 and 151, and 152 at 817.5
    // between 817 and 818.
    const Caso casos[] = {
        {'M', "Referencia", 278, "50", false},      // leaves the filter
        {'B', "Referencia", 311, "50", false},      // banknotes
        {'S', "Referencia", 278, "50", false},      // stamps
        {'M', "ValorMercado", 942, "101,5", false}, // stays, sorts near the top
        {'M', "ValorMercado", 817, "150,5", false}, // sorts further down
        {'M', "ValorMercado", 152, "817,5", true},
    };
    for (const Caso& c : casos) {
        const char l = c.letra;
        SCOPED_TRACE(QStringLiteral("%1 %2 by %3").arg(QChar::fromLatin1(l)).arg(c.numero).arg(c.orden).toStdString());
        const QString tabla = coleccion(QChar::fromLatin1(l))->tabla;
        // References are the letter and a five-digit number, so card 278 of M is M00278.
        const auto ref = [&](int n) { return QChar::fromLatin1(l) + QString::asprintf("%05d", n); };
        base().execute(QStringLiteral("DELETE FROM ") + tabla);
        // A recursive query inserts all 5000 rows in one statement; ?1 is the count and ?2 the
        // letter.
        base().execute(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?1) "
                           "INSERT INTO ")
                + tabla
                + QStringLiteral(" (Referencia, Valor, ValorMercado) SELECT ?2 || printf('%05d', x), 1, x FROM n"),
            {kFichas, QString(QChar::fromLatin1(l))});
        ficha.reset();
        script.clear();
        // The set is filtered and sorted by the case's field, as the table view opens it.
        Ficha& f = abrir(l, db::Selection{db::gt("ValorMercado", 100), {db::Sort{c.orden}}});
        if (c.alante) {
            // The card is reached by stepping on from the card before it, instead of being chosen
            // directly.
            verFicha(ref(c.numero - 1));
            f.Botones_Click(1);
        } else {
            verFicha(ref(c.numero));
        }
        ASSERT_EQ(f.Referencia->text().toStdString(), ref(c.numero).toStdString());
        f.Botones_Click(4);
        f.ValorMercado->setText(c.valor);
        f.Botones_Click(9);
        // No message of any kind may show during the save.
        EXPECT_EQ(prompts().join(" | ").toStdString(), "");
        EXPECT_DOUBLE_EQ(campo(tabla, ref(c.numero), "ValorMercado").toDouble(),
                         QString(c.valor).replace(',', '.').toDouble());

        // The neighbours stay those from before the change: next gives number + 1 and back twice
        // gives number - 1, even when the card left the filter or would now sort elsewhere.
        f.Botones_Click(1);
        EXPECT_EQ(f.Referencia->text().toStdString(), ref(c.numero + 1).toStdString());
        f.Botones_Click(0);
        EXPECT_EQ(f.Referencia->text().toStdString(), ref(c.numero).toStdString());
        f.Botones_Click(0);
        EXPECT_EQ(f.Referencia->text().toStdString(), ref(c.numero - 1).toStdString());
        f.Botones_Click(1);
        EXPECT_EQ(prompts().join(" | ").toStdString(), "");

        // Modified again, then deleted.
        f.Botones_Click(4);
        f.Localizacion->setText("Caja 9");
        f.Botones_Click(9);
        EXPECT_EQ(prompts().join(" | ").toStdString(), "");
        EXPECT_EQ(campo(tabla, ref(c.numero), "Localizacion").toString(), "Caja 9");
        // Yes to deleting the card, no to deleting its photos, so exactly two questions are asked.
        script.answer(forms::vbYes);
        script.answer(forms::vbNo);
        f.Botones_Click(5);
        EXPECT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(cuenta(tabla), kFichas - 1);
        EXPECT_TRUE(campo(tabla, ref(c.numero), "Referencia").isNull());
        // After the delete, the window shows the next card in the list.
        EXPECT_EQ(f.Referencia->text().toStdString(), ref(c.numero + 1).toStdString());
    }
}

TEST_F(ComandosFicha, AnInvalidCardWritesNothingAndStaysInEditing)
{
    tres("Billetes");
    Ficha& f = abrir('B');
    verFicha("1");
    f.Botones_Click(4);
    // Text that is not a number fails the check on VALOR.
    f.Valor->setText("1,5 euros"); // not a number
    f.Localizacion->setText("cambiada");
    f.Botones_Click(9);
    EXPECT_EQ(prompts(), QStringList{QString::fromUtf8("El campo VALOR está vacio o contiene datos incorrectos.")});
    // Neither the bad value nor the valid Localizacion change is written.
    EXPECT_DOUBLE_EQ(campo("Billetes", "1", "Valor").toDouble(), 1);
    EXPECT_TRUE(campo("Billetes", "1", "Localizacion").isNull());
    EXPECT_TRUE(editando());
}

TEST_F(ComandosFicha, AFailedSaveLeavesTheRowAsItWasAndSaysWhy)
{
    tres("Monedas");
    // Triggers abort every update and every insert on Monedas, so both a modified card and a new
    // card fail to save.
    base().execute("CREATE TRIGGER sin_cambios BEFORE UPDATE ON Monedas BEGIN SELECT RAISE(ABORT, 'no'); END");
    base().execute("CREATE TRIGGER sin_altas BEFORE INSERT ON Monedas BEGIN SELECT RAISE(ABORT, 'no'); END");
    Ficha& f = abrir('M');
    db::EditMode alMostrar = db::EditMode::Editing;
    // Records the set's edit mode when the message shows; the test expects None, so the failed
    // edit has ended before the user is told.
    script.onShow([&](const forms::ShownMessage&) {
        alMostrar = fichas().editMode();
        return 0;
    });
    for (bool nueva : {false, true}) {
        script.clear();
        verFicha("2");
        if (nueva) {
            f.Botones_Click(6);
            f.Referencia->setText("4");
        } else {
            f.Botones_Click(4);
        }
        f.Valor->setText("9");
        f.Botones_Click(9);
        ASSERT_EQ(script.shown().size(), 1u) << nueva;
        EXPECT_TRUE(script.shown()[0].prompt.startsWith("No se ha podido guardar la ficha.")) << nueva;
        // The message must not contain "bloquear".
        EXPECT_FALSE(script.shown()[0].prompt.contains("bloquear")) << nueva;
        EXPECT_EQ(alMostrar, db::EditMode::None) << nueva;
        EXPECT_DOUBLE_EQ(campo("Monedas", "2", "Valor").toDouble(), 2) << nueva;
        EXPECT_EQ(cuenta("Monedas"), 3) << nueva;
        EXPECT_TRUE(editando()) << nueva;
        // The typed value stays in the form after the failure.
        EXPECT_EQ(f.Valor->text(), "9") << nueva;

        f.Botones_Click(8);
        EXPECT_EQ(f.Referencia->text(), "2") << nueva;
        // Cancel shows the stored row again, its value formatted with two decimals.
        EXPECT_EQ(f.Valor->text(), "2.00") << nueva;
        EXPECT_FALSE(editando()) << nueva;
        f.Botones_Click(1); // the set still moves
        EXPECT_EQ(f.Referencia->text(), "3") << nueva;
    }
}

TEST_F(ComandosFicha, AFailedDeleteKeepsTheCardAndItsPhotos)
{
    tres("Sellos");
    // Card 2 names a photo file that exists, and a trigger stops every delete on Sellos.
    base().execute("UPDATE Sellos SET Foto = 'a.png' WHERE Referencia = '2'");
    base().execute("CREATE TRIGGER sin_bajas BEFORE DELETE ON Sellos BEGIN SELECT RAISE(ABORT, 'no'); END");
    QFile foto(home.file("Fotos/a.png"));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.close();
    Ficha& f = abrir('S');
    verFicha("2");
    // Even with yes to deleting the photo, the failed delete leaves both the file and the row, and
    // the set still browses.
    script.answer(forms::vbYes);
    script.answer(forms::vbYes);
    f.Botones_Click(5);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].prompt, QString::fromUtf8("¿Desea eliminar la foto asociada a esta pieza?"));
    EXPECT_TRUE(script.shown()[2].prompt.startsWith("No se ha podido eliminar la ficha."));
    EXPECT_TRUE(QFile::exists(home.file("Fotos/a.png")));
    EXPECT_EQ(cuenta("Sellos"), 3);
    EXPECT_EQ(f.Referencia->text(), "2");
    f.Botones_Click(0);
    EXPECT_EQ(f.Referencia->text(), "1");
}

TEST_F(ComandosFicha, DeletingMovesOnAndTheLastCardClosesTheWindow)
{
    tres("Monedas");
    // Card 3 has one photo file that exists and one that does not.
    base().execute("UPDATE Monedas SET FotoAnverso = 'a.png', FotoReverso = 'falta.png' WHERE Referencia = '3'");
    QFile foto(home.file("Fotos/a.png"));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.close();
    Ficha& f = abrir('M');
    f.show();
    verFicha("3");
    script.answer(forms::vbYes);
    script.answer(forms::vbYes); // and its photos
    f.Botones_Click(5);
    EXPECT_EQ(script.shown()[0].title, "Aviso Importante");
    EXPECT_EQ(script.shown()[0].style, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2);
    // Only the two questions show: a photo file that does not exist is skipped without a message.
    EXPECT_EQ(script.shown().size(), 2u); // a missing photo file raises nothing
    EXPECT_FALSE(QFile::exists(home.file("Fotos/a.png")));
    EXPECT_EQ(f.Referencia->text(), "2"); // the new last card
    EXPECT_EQ(cuenta("Monedas"), 2);

    script.clear();
    // No to the first question deletes nothing.
    script.answer(forms::vbNo);
    f.Botones_Click(5);
    EXPECT_EQ(cuenta("Monedas"), 2);

    // Two more deletions empty the table. The last one shows that all cards are gone and hides the
    // window.
    for (int i = 0; i < 2; ++i) {
        script.answer(forms::vbYes);
        script.answer(forms::vbNo);
        f.Botones_Click(5);
    }
    EXPECT_EQ(cuenta("Monedas"), 0);
    EXPECT_EQ(script.lastPrompt(), "Ha eliminado todas las fichas.");
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ComandosFicha, DeletingTheOnlyBanknoteOrStampAsksBothQuestionsAndClosesTheWindow)
{
    for (char letra : {'B', 'S'}) {
        ficha.reset();
        script.clear();
        Ficha& f = abrir(letra);
        base().execute(QStringLiteral("INSERT INTO %1 (Referencia, Valor) VALUES ('u', 1)").arg(f.coleccion().tabla));
        abrir(letra);
        f.show();
        verFicha("u");
        script.answer(forms::vbYes);
        script.answer(forms::vbNo);
        f.Botones_Click(5);
        EXPECT_EQ(cuenta(f.coleccion().tabla), 0) << letra;
        // With a single banknote or stamp, the two questions plus the closing message make three
        // prompts.
        EXPECT_EQ(prompts().size(), 3) << letra;
        EXPECT_EQ(script.lastPrompt(), "Ha eliminado todas las fichas.") << letra;
        EXPECT_FALSE(f.isVisible()) << letra;
    }
}

TEST_F(ComandosFicha, CancelOnAnEmptyCollectionClosesTheWindow)
{
    Ficha& f = abrir('B');
    f.show();
    nuevaFicha();
    // Cancelling a new card when there is no card to return to hides the window.
    f.Botones_Click(8);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ComandosFicha, TheNextReferenceFollowsTheCardEnteredLast)
{
    EXPECT_EQ(SiguienteReferencia("M"), "1");
    // The next reference follows the row inserted last, 41, not the largest, 90.
    base().execute("INSERT INTO Monedas (Referencia, Valor) VALUES ('90', 1), ('41', 1)");
    EXPECT_EQ(SiguienteReferencia("M"), "42");
    base().execute("INSERT INTO Monedas (Referencia, Valor) VALUES ('1.5', 1)");
    EXPECT_EQ(SiguienteReferencia("M"), "2.5");
    // An unknown collection letter also gives 1.
    EXPECT_EQ(SiguienteReferencia("X"), "1");

    Ficha& f = abrir('M');
    nuevaFicha();
    f.Referencia->setText("x");
    script.answer(forms::vbNo);
    // ProxRef asks before replacing a typed reference: no keeps x, yes puts 2.5.
    f.ProxRef_Click();
    EXPECT_EQ(f.Referencia->text(), "x");
    script.answer(forms::vbYes);
    f.ProxRef_Click();
    EXPECT_EQ(f.Referencia->text(), "2.5");
}

TEST_F(ComandosFicha, AReferenceIsFoundWhateverTheFilterHidesAndQuotesAreData)
{
    base().execute("INSERT INTO Sellos (Referencia, Valor) VALUES ('O''Brien', 1)");
    // A filter on Valor = 2 hides O'Brien from the open set, but ExisteReferencia still finds it.
    colektra::AbrirConsulta(base(), "SELECT * FROM Sellos ", db::Selection{db::eq("Valor", 2), {}}, fichas());
    EXPECT_TRUE(ExisteReferencia("O'Brien", "S"));
    EXPECT_TRUE(ExisteReferencia("o'brien", "S"));
    // Only whole references match, not a prefix.
    EXPECT_FALSE(ExisteReferencia("O'", "S"));
    EXPECT_FALSE(ExisteReferencia("O'Brien", "M"));
}

TEST_F(ComandosFicha, AReferenceWithTrailingBlanksIsTheSameReference)
{
    base().execute("INSERT INTO Monedas (Referencia, Valor) VALUES ('M1', 1), ('M2  ', 1)");
    // Trailing blanks on either side are ignored; a leading blank or extra text makes a different
    // reference.
    EXPECT_TRUE(ExisteReferencia("M1 ", "M"));
    EXPECT_TRUE(ExisteReferencia("m1   ", "M"));
    EXPECT_TRUE(ExisteReferencia("M2", "M"));
    EXPECT_FALSE(ExisteReferencia(" M1", "M"));
    EXPECT_FALSE(ExisteReferencia("M1 a", "M"));

    Ficha& f = abrir('M');
    nuevaFicha();
    f.Referencia->setText("M1 ");
    f.Valor->setText("2");
    // Saving a new card named M1 plus a trailing blank is refused as a duplicate, and nothing is
    // written.
    f.Botones_Click(9);
    EXPECT_EQ(prompts(), QStringList{QString::fromUtf8("La referencia especificada ya existe en el fichero.")});
    EXPECT_EQ(cuenta("Monedas"), 2);
}

} // namespace
