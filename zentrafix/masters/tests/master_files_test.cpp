/*
 * Drives the client, supplier and article cards through OfficeTest's fixture, opening windows,
 * issuing menu commands and typing into boxes, then reads CLIENTES, PROVEEDORES and ARTICULOS back
 * to check what was stored and what the cards show. MasterFilesTest adds two helpers that read
 * clients straight from the database, so every check is against the stored row and not the card.
 * Message boxes are answered and recorded through the fixture's messages object and prompts(), so
 * a test clears it or sets an answer before the step that shows a box. Several tests call
 * Timer1_Timer by hand to run one tick of the card's timer at a chosen moment.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/frame/euros.h"

#include "zentrafix/masters/article_prices.h"
#include "zentrafix/masters/farticulos.h"
#include "zentrafix/masters/fclientes.h"

#include "platform/forms/data_control.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "platform/forms/window_registry.h"

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

class MasterFilesTest : public OfficeTest {
protected:
    static QStringList clientNames()
    {
        // Sorted by CLIENTE, so expectations are alphabetical whatever order the rows were added
        // in.
        return column(datos().openRecordset("SELECT CLIENTE FROM CLIENTES ORDER BY CLIENTE"), "CLIENTE");
    }
    static db::Value clientField(const QString& name, const QString& field)
    {
        // Matches the exact name through db::eq; with no such client a Null Value is returned, so
        // a missing row and a Null field compare alike.
        db::Recordset rs = datos().openRecordset("CLIENTES", db::eq("CLIENTE", name));
        return rs.recordCount() ? rs.value(field) : db::Value();
    }
};

} // namespace

TEST_F(MasterFilesTest, NewClientThroughTheMenuStoresTheNifAndSaysSoOnlyOnceStored)
{
    auto* w = open<zentrafix::FCLIENTES>("FCLIENTES");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES");
    EXPECT_TRUE(w->isLocked());
    // Three tariffs in the combo; choosing index 2 below is what stores TARIFA "3".
    EXPECT_EQ(w->Combo1->count(), 3);

    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_FALSE(w->isLocked());
    // A new card starts on tariff "1".
    EXPECT_EQ(w->Combo1->currentText(), "1");
    w->Text1[11]->setText("GARCIA");
    // The NIF is typed as a bare number and must come back from the file as "14-Z".
    w->Text1[4]->setText("14");
    w->Combo1->setCurrentIndex(2);
    ASSERT_TRUE(command(Command::Graba));
    // Exactly one message is shown, and only after the save.
    EXPECT_EQ(prompts(), QStringList({"Clientes Almacenado"}));
    EXPECT_TRUE(w->isLocked());
    EXPECT_EQ(clientField("GARCIA", "DNI"), db::Value("14-Z"));
    EXPECT_EQ(clientField("GARCIA", "TARIFA"), db::Value("3"));

    // Saving it again leaves the NIF as it is; text that begins with a letter, or 0, stays.
    for (const auto& [typed, stored] :
         std::vector<std::pair<QString, QString>>{{"14-Z", "14-Z"}, {"X123", "X123"}, {"0", "0"}}) {
        // Each pass edits and saves the same card: an already completed "14-Z", a letter-led
        // "X123" and "0" are all stored exactly as typed.
        ASSERT_TRUE(command(Command::Edita));
        w->Text1[4]->setText(typed);
        w->GRABA_ARTICULO();
        EXPECT_EQ(clientField("GARCIA", "DNI"), db::Value(stored)) << typed.toStdString();
    }
    EXPECT_EQ(clientField("GARCIA", "TARIFA"), db::Value("3")); // editing kept the stored tariff

    // A second client of the same name is refused: the error shows, nothing is stored and the
    // card keeps what was typed.
    messages.clear();
    // INSERTE starts a new card directly; the lower-case "garcia" must still count as a duplicate
    // of the stored "GARCIA".
    w->INSERTE();
    w->Text1[11]->setText("garcia");
    w->Text1[0]->setText("C/ NUEVA");
    // The button goes the same way as Graba: one message is shown and it is not the stored prompt.
    w->command3d2->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.lastPrompt(), "Clientes Almacenado");
    EXPECT_FALSE(w->isLocked());
    EXPECT_EQ(w->Text1[0]->text(), "C/ NUEVA");
    EXPECT_EQ(clientNames(), QStringList({"GARCIA"}));
    // DIRECCION is still Null, proving the refused save did not write the typed address over the
    // existing GARCIA row.
    EXPECT_TRUE(clientField("GARCIA", "DIRECCION").isNull());

    // Put right and saved again.
    messages.clear();
    // The card is still unlocked with the typed address, so changing only the name and saving
    // stores a second client.
    w->Text1[11]->setText("GARRIDO");
    w->GRABA_ARTICULO();
    EXPECT_EQ(prompts(), QStringList({"Clientes Almacenado"}));
    EXPECT_EQ(clientNames(), QStringList({"GARCIA", "GARRIDO"}));
}

// The surcharge flag shows as the grids show a yes/no ("Sí", "No"), never "True" or "False",
// and what is typed there is stored as the flag.
TEST_F(MasterFilesTest, TheSurchargeFlagShowsSiOrNoAndStoresWhatIsTyped)
{
    client("ALONSO", {{"RECARGO", true}});
    client("BLANCO", {{"RECARGO", false}});
    auto* w = open<zentrafix::FCLIENTES>("FCLIENTES");
    const struct {
        const char* name;
        const char* shown;
    } shown[] = {{"AL", "Sí"}, {"BL", "No"}};
    for (const auto& c : shown) {
        // Typing in Text8 moves the card to the client, and its RECARGO is shown in Text1[6].
        w->Text8->setText(c.name);
        EXPECT_EQ(w->Text1[6]->text(), c.shown) << c.name;
    }

    const struct {
        const char* typed;
        db::Value stored;
        const char* shownAfter;
    } typed[] = {{"No", db::Value(false), "No"}, {"si", db::Value(true), "Sí"}, {"", db::Value(), ""}};
    // BLANCO is found once and every pass below edits that same row.
    w->Text8->setText("BL");
    for (const auto& c : typed) {
        ASSERT_TRUE(command(Command::Edita));
        w->Text1[6]->setText(c.typed);
        w->GRABA_ARTICULO();
        EXPECT_EQ(clientField("BLANCO", "RECARGO"), c.stored) << c.typed;
        EXPECT_EQ(w->Text1[6]->text(), c.shownAfter) << c.typed;
    }
}

TEST_F(MasterFilesTest, TypingNarrowsTheGridToKeysAtOrAfterTheText)
{
    for (const char* n : {"CASTRO", "ALONSO", "BLANCO", "BENITEZ"})
        client(n, {{"TELEFONOS", QString("9%1").arg(qstrlen(n))}});
    // ZAPATA is added with a Null telephone, which matters for the telephone search below.
    addRow("CLIENTES", {{"CLIENTE", "ZAPATA"}, {"TELEFONOS", db::Value()}});
    auto* w = open<zentrafix::FCLIENTES>("FCLIENTES");
    EXPECT_EQ(column(w->data()->recordset(), "CLIENTE"),
              QStringList({"ALONSO", "BENITEZ", "BLANCO", "CASTRO", "ZAPATA"}));

    // The grid keeps keys at or after the typed text, not keys starting with it: "b" keeps CASTRO
    // and ZAPATA too, and the current row is the first kept.
    QTest::keyClicks(w->Text8, "b");
    EXPECT_EQ(column(w->data()->recordset(), "CLIENTE"), QStringList({"BENITEZ", "BLANCO", "CASTRO", "ZAPATA"}));
    EXPECT_EQ(w->data()->recordset().value("CLIENTE"), db::Value("BENITEZ"));
    EXPECT_EQ(w->Text1[11]->text(), "BENITEZ");
    // Now "bl": BENITEZ sorts before it, so the first kept key and the card shown is BLANCO.
    QTest::keyClicks(w->Text8, "l");
    EXPECT_EQ(w->Text1[11]->text(), "BLANCO");
    // A quote in the box is searched as text; only ZAPATA sorts at or after "O'".
    w->Text8->setText("O'");
    EXPECT_EQ(column(w->data()->recordset(), "CLIENTE"), QStringList({"ZAPATA"}));

    // By telephone: an empty box shows every row whose telephone is not Null.
    w->option3d5->click();
    w->Text8->clear();
    EXPECT_EQ(column(w->data()->recordset(), "CLIENTE"), QStringList({"CASTRO", "ALONSO", "BLANCO", "BENITEZ"}));
}

TEST_F(MasterFilesTest, DeleteAsksFirstAndDeletesExactlyTheRowShown)
{
    for (const char* n : {"ALONSO", "BLANCO", "CASTRO"})
        client(n);
    auto* w = open<zentrafix::FCLIENTES>("FCLIENTES");
    QTest::keyClicks(w->Text8, "BL");
    ASSERT_EQ(w->Text1[11]->text(), "BLANCO");

    // A No answer leaves all three clients stored.
    messages.answer(forms::vbNo);
    ASSERT_TRUE(command(Command::Borra));
    EXPECT_EQ(prompts(), QStringList({"¿Esta seguro de querer borrar el Clientes?"}));
    EXPECT_EQ(clientNames(), QStringList({"ALONSO", "BLANCO", "CASTRO"}));

    messages.answer(forms::vbYes);
    // The delete button with a Yes answer removes only the BLANCO row shown and locks the card
    // again.
    w->command3d4->click();
    EXPECT_EQ(clientNames(), QStringList({"ALONSO", "CASTRO"}));
    EXPECT_TRUE(w->isLocked());

    // A new card not yet stored is dropped; no stored row goes with it.
    w->INSERTE();
    messages.answer(forms::vbYes);
    // Deleting a new card never stored must leave the stored rows alone.
    w->BORRA_ARTICULOS();
    EXPECT_EQ(clientNames(), QStringList({"ALONSO", "CASTRO"}));
}

TEST_F(MasterFilesTest, SupplierNifAndTheEnterChainAcrossTabs)
{
    auto* w = open<zentrafix::FPROVEEDORES>("FPROVEEDORES");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FPROVEEDORES");
    w->INSERTE();
    EXPECT_EQ(w->tabs->currentIndex(), 0);
    w->Text1[11]->setText("ACME");
    // Typed with dots, the NIF must be stored as "12345678-Z".
    w->Text1[6]->setText("12.345.678");
    w->Text1[7]->setFocus();
    // Enter on the last box of the first tab moves to the second tab and focuses Text1[8].
    QTest::keyClick(w->Text1[7], Qt::Key_Return);
    EXPECT_EQ(w->tabs->currentIndex(), 1);
    EXPECT_EQ(w->focusWidget(), w->Text1[8]);
    w->Text1Lines[10]->setFocus();
    // Enter on the comment goes back to the first tab and the name box, closing the chain.
    QTest::keyClick(w->Text1Lines[10], Qt::Key_Return);
    EXPECT_EQ(w->tabs->currentIndex(), 0);
    EXPECT_EQ(w->focusWidget(), w->Text1[11]);
    w->GRABA_ARTICULO();
    db::Recordset rs = datos().openRecordset("PROVEEDORES");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("DNI"), db::Value("12345678-Z"));
    // The supplier card shows the same "Clientes Almacenado" prompt as the client card.
    EXPECT_EQ(prompts(), QStringList({"Clientes Almacenado"}));
}

// The supplier's comment: fifty characters on as many lines as they take, with a vertical
// scroll bar; what is typed or pasted beyond fifty is refused; stored and shown again.
TEST_F(MasterFilesTest, SupplierCommentTakesFiftyCharactersOnSeveralLines)
{
    auto* w = open<zentrafix::FPROVEEDORES>("FPROVEEDORES");
    // value() returns nullptr when there is no comment box at 10, hence the assert before any use.
    QPlainTextEdit* comment = w->Text1Lines.value(10);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->objectName(), "Text1_10");
    EXPECT_EQ(comment->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_NE(comment->lineWrapMode(), QPlainTextEdit::NoWrap);
    w->tabs->setCurrentIndex(1);
    EXPECT_GE(comment->height(), 3 * comment->fontMetrics().lineSpacing());

    w->INSERTE();
    w->Text1[11]->setText("ACME");
    const QString fifty = QStringLiteral("PAGA A NOVENTA DIAS; PEDIDOS SOLO POR CORREO Y FAX");
    // The text is exactly fifty characters, the box's limit.
    ASSERT_EQ(fifty.size(), 50);
    comment->setFocus();
    QTest::keyClicks(comment, fifty.left(40));
    // Typed in two bursts; the "XYZ" past fifty is refused and the text stays the fifty.
    QTest::keyClicks(comment, fifty.mid(40) + "XYZ");
    EXPECT_EQ(comment->toPlainText(), fifty);
    QApplication::clipboard()->setText(QStringLiteral("PEGADO"));
    // Pasting at the end would pass fifty, so the paste is refused; with everything selected the
    // pasted text replaces it and fits.
    comment->paste();
    EXPECT_EQ(comment->toPlainText(), fifty);
    comment->selectAll();
    comment->paste();
    EXPECT_EQ(comment->toPlainText(), "PEGADO");
    // setPlainText puts the fifty back without typing before the save.
    comment->setPlainText(fifty);
    w->GRABA_ARTICULO();
    EXPECT_EQ(datos().openRecordset("PROVEEDORES").value("COMENTARIO"), db::Value(fifty));

    w->INSERTE();
    // A new card starts with an empty comment.
    EXPECT_TRUE(comment->toPlainText().isEmpty());
    w->Text1[11]->setText("BETA");
    w->GRABA_ARTICULO();
    w->Text8->setText("AC");
    // Finding "AC" again shows the comment as it was stored.
    EXPECT_EQ(comment->toPlainText(), fifty);
}

TEST_F(MasterFilesTest, PriceCompletion)
{
    std::array<QString, 6> boxes = {"", "116", "", "", "", "58"};
    // With the flag true the second box of each pair is read and the first computed: 116 / 1.16
    // gives "100" and 58 / 1.16 gives "50"; pairs with both boxes empty stay empty.
    zentrafix::completePrices(boxes, true, "16");
    EXPECT_EQ(boxes, (std::array<QString, 6>{"100", "116", "", "", "50", "58"}));
    boxes = {"100", "", "1,5", "", "abc", "7"};
    // With false the first box is read and the second computed: 100 × 1.16 gives "116" and 1,5 ×
    // 1.16 gives "1,74"; the non-numeric "abc" leaves its pair, "7" included, as it was.
    zentrafix::completePrices(boxes, false, "16");
    EXPECT_EQ(boxes, (std::array<QString, 6>{"100", "116", "1,5", "1,74", "abc", "7"}));
    // An empty rate changes nothing already filled.
    zentrafix::completePrices(boxes, false, "");
    EXPECT_EQ(boxes[1], "116");
}

TEST_F(MasterFilesTest, ArticleVatListPricesAndSupplierPicker)
{
    setConfig("IVA1", 16.0);
    // IVA2 is Null, so the combo lists only two rates, "16" and "4".
    setConfig("IVA2", db::Value());
    setConfig("IVA3", 4.0);
    setConfig("IVAINCLUIDO", true);
    addRow("PROVEEDORES", {{"NOMBRE_COMERCIAL", "ACME"}});
    auto* w = open<zentrafix::FARTICULOS>("FARTICULOS");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FARTICULOS");
    ASSERT_EQ(w->Combo1->count(), 2);
    EXPECT_EQ(w->Combo1->itemText(1), "4");
    EXPECT_FALSE(w->numero[0]->isEnabledTo(w->Panel));
    // With IVAINCLUIDO true only the inclusive box numero[1] can be typed into.
    EXPECT_TRUE(w->numero[1]->isEnabledTo(w->Panel));

    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_EQ(w->Combo1->currentText(), "16");
    w->Text1[11]->setText("A1");
    w->Text1[10]->setText("TORNILLO");
    QTest::keyClicks(w->numero[1], "116");
    // One tick computes the net box from the inclusive one: 116 gives "100".
    w->Timer1_Timer();
    EXPECT_EQ(w->numero[0]->text(), "100");

    // Busca (F11): the supplier goes into the supplier box that had the focus last.
    w->Text1[1]->setFocus();
    // Events are processed so the focus change is delivered before Busca reads which supplier box
    // had the focus.
    QApplication::processEvents();
    pickNext("AC");
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->Text1[1]->text(), "ACME");
    // With nothing picked, ayuda_proveedor leaves the supplier already in the box.
    pickNext(QString());
    w->ayuda_proveedor();
    EXPECT_EQ(w->Text1[1]->text(), "ACME");

    ASSERT_TRUE(command(Command::Graba));
    EXPECT_EQ(prompts(), QStringList({"Artículo Almacenado"}));
    db::Recordset rs = datos().openRecordset("ARTICULOS");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("PVP1").toDouble(), 100.0);
    EXPECT_EQ(rs.value("PVPI1").toDouble(), 116.0);
    EXPECT_EQ(rs.value("IVA").toDouble(), 16.0);
    EXPECT_EQ(rs.value("PROVEEDOR2"), db::Value("ACME"));

    // Net prices typed: 100 gives 116.
    setConfig("IVAINCLUIDO", false);
    // Form_Activate reads the changed setting, so net prices become the typed ones: 100 in
    // numero[2] gives "116" in numero[3].
    w->Form_Activate();
    w->EDITA_ARTICULO();
    w->numero[2]->clear();
    QTest::keyClicks(w->numero[2], "100");
    w->Timer1_Timer();
    EXPECT_EQ(w->numero[3]->text(), "116");
    // The card browsed is never computed into.
    w->GRABA_ARTICULO();
    w->numero[2]->clear();
    QTest::keyClicks(w->numero[2], "1");
    w->Timer1_Timer();
    EXPECT_NE(w->numero[3]->text(), "1,16");
}

// The amount boxes of the article card show an amount as the program's other amount boxes
// do: prices and costs with their two decimals, stock with its significant ones; never a
// bare separator.
TEST_F(MasterFilesTest, ArticleAmountBoxesShowNoBareSeparator)
{
    const struct {
        int box;
        const char* field;
        db::Value stored;
        // Each case stores one value and checks its box's text: an amount with two decimals, a
        // tiny amount as "0,00", the stock with only its significant digits.
        const char* shown;
    } cases[] = {
        {0, "PVP1", 100.0, "100,00"},
        {1, "PVPI1", 0.004, "0,00"},
        {2, "PVP2", 1234.5, "1.234,50"},
        {3, "PVPI2", 12.2438, "12,24"},
        {4, "PVP3", db::Value::fromCurrencyScaled(100'0000), "100,00"},
        {5, "PVPI3", db::Value::fromCurrencyScaled(40), "0,00"},
        {6, "EXISTENCIAS", -0.004, "0"},
        {7, "MINIMO", 2.0, "2"},
        {8, "COSTO1", db::Value::fromCurrencyScaled(1'234'5600), "1.234,56"},
    };
    std::vector<std::pair<QString, db::Value>> fields;
    for (const auto& c : cases)
        fields.emplace_back(QString::fromLatin1(c.field), c.stored);
    article("A1", "TORNILLO", fields);
    auto* w = open<zentrafix::FARTICULOS>("FARTICULOS");
    ASSERT_EQ(w->Text1[11]->text(), "A1");
    for (const auto& c : cases)
        EXPECT_EQ(w->numero[c.box]->text(), c.shown) << c.field;
}

TEST_F(MasterFilesTest, TheTimerNeverChangesAStoredPriceNobodyTyped)
{
    setConfig("IVA1", 16.0);
    setConfig("IVAINCLUIDO", false);
    // Prices that are not round, so any recomputation of either would change what is stored.
    article("A1", "TORNILLO", {{"IVA", 16.0}, {"PVP1", 12.2438}, {"PVPI1", 14.2028}});
    auto* w = open<zentrafix::FARTICULOS>("FARTICULOS");
    ASSERT_EQ(w->Text1[11]->text(), "A1");
    const QString shownInclusive = w->numero[1]->text();

    // Edited and saved without touching a price, with the timer ticking while the card is
    // open and while "Artículo Almacenado" is shown.
    messages.onShow([w](const forms::ShownMessage&) {
        w->Timer1_Timer();
        return 0;
    });
    ASSERT_TRUE(command(Command::Edita));
    w->Timer1_Timer();
    // A tick during editing leaves the shown inclusive price exactly as it was.
    EXPECT_EQ(w->numero[1]->text(), shownInclusive);
    w->Text1[10]->setText("TORNILLO M4");
    ASSERT_TRUE(command(Command::Graba));
    ASSERT_EQ(prompts(), QStringList({"Artículo Almacenado"}));
    ASSERT_TRUE(command(Command::Edita));
    w->Timer1_Timer();
    ASSERT_TRUE(command(Command::Graba));

    db::Recordset rs = datos().openRecordset("ARTICULOS");
    EXPECT_EQ(rs.value("DESCRIPCION"), db::Value("TORNILLO M4"));
    // Both prices come back exactly as stored, after two saves and three ticks.
    EXPECT_DOUBLE_EQ(rs.value("PVP1").toDouble(), 12.2438);
    EXPECT_DOUBLE_EQ(rs.value("PVPI1").toDouble(), 14.2028);
}

// A price emptied on the card empties the other price of its pair in the file, also when
// the card is saved before the timer ticks: the file never keeps one without the other.
TEST_F(MasterFilesTest, EmptyingAPriceEmptiesItsPair)
{
    setConfig("IVA1", 16.0);
    article("TOR-M3", "TORNILLO M3",
            {{"IVA", 16.0},
             {"PVP1", 0.07},
             {"PVPI1", 0.0812},
             {"PVP2", 0.07},
             {"PVPI2", 0.0812},
             {"PVP3", 0.07},
             {"PVPI3", 0.0812}});
    auto* w = open<zentrafix::FARTICULOS>("FARTICULOS");
    ASSERT_EQ(w->Text1[11]->text(), "TOR-M3");
    const struct {
        bool vatIncluded;
        int emptied; // the box the user empties: a net price, or an inclusive one
        const char* net;
        const char* inclusive;
    } cases[] = {{false, 2, "PVP2", "PVPI2"}, {true, 5, "PVP3", "PVPI3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        setConfig("IVAINCLUIDO", c.vatIncluded);
        w->Form_Activate();
        ASSERT_TRUE(command(Command::Edita));
        QLineEdit* box = w->numero[c.emptied];
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        ASSERT_TRUE(box->text().isEmpty());
        // Saved before any tick, so the pair must be emptied by the save itself.
        ASSERT_TRUE(command(Command::Graba)); // before the timer ticks

        db::Recordset rs = datos().openRecordset("ARTICULOS");
        EXPECT_TRUE(rs.value(c.net).isNull()) << rs.value(c.net).toString().toStdString();
        EXPECT_TRUE(rs.value(c.inclusive).isNull()) << rs.value(c.inclusive).toString().toStdString();
        // The first pair, never touched, keeps both its values.
        EXPECT_DOUBLE_EQ(rs.value("PVP1").toDouble(), 0.07); // the pair untouched stays
        EXPECT_DOUBLE_EQ(rs.value("PVPI1").toDouble(), 0.0812);
    }
    EXPECT_EQ(prompts(), QStringList({"Artículo Almacenado", "Artículo Almacenado"}));
}

// Prices changed while an article card is open: converted to euros with the card in front
// or behind another window, or changed in the database by another workstation. The card
// shows the new prices once it is active again, and Edit then Save stores them, never the
// prices the card showed before.
TEST_F(MasterFilesTest, ArticleCardsOpenWhilePricesChangeShowAndStoreTheNewPrices)
{
    setConfig("IVAINCLUIDO", false);
    article("A1", "TORNILLO", {{"IVA", 16.0}, {"PVP1", 100.0}, {"PVPI1", 116.0}, {"COSTO1", 50.0}});
    const auto convert = [this] {
        whenModal([this](QWidget* d) {
            auto* euros = qobject_cast<zentrafix::EUROS*>(d);
            ASSERT_NE(euros, nullptr);
            messages.answer(forms::vbYes);
            euros->Aceptar->click();
        });
        main->menuItem("Miscelanea/Convierte los precios de Pesetas a Euros")->trigger();
    };
    const auto stored = [](const char* field) { return datos().openRecordset("ARTICULOS").value(field).toDouble(); };
    enum class Change { ConvertedInFront, ConvertedBehind, Elsewhere };

    for (Change change : {Change::ConvertedInFront, Change::ConvertedBehind, Change::Elsewhere}) {
        SCOPED_TRACE(int(change));
        // Each pass starts from the same scaled currency prices, so every change begins from
        // "100,00", "116,00" and "50,00".
        datos().execute("UPDATE ARTICULOS SET PVP1 = ?, PVPI1 = ?, COSTO1 = ?",
                        {db::Value::fromCurrencyScaled(100'0000), db::Value::fromCurrencyScaled(116'0000),
                         db::Value::fromCurrencyScaled(50'0000)});
        auto* w = open<zentrafix::FARTICULOS>("FARTICULOS");
        ASSERT_EQ(w->Text1[11]->text(), "A1");
        const QStringList before = {w->numero[0]->text(), w->numero[1]->text(), w->numero[8]->text()};
        ASSERT_EQ(before, QStringList({"100,00", "116,00", "50,00"}));
        if (change == Change::ConvertedBehind)
            open<zentrafix::FCLIENTES>("FCLIENTES");
        if (change == Change::Elsewhere)
            datos().execute("UPDATE ARTICULOS SET PVP1 = PVP1 * 2, PVPI1 = PVPI1 * 2, COSTO1 = COSTO1 * 2");
        else
            convert();
        // The new stored values are read here; the save below must store exactly these.
        const double net = stored("PVP1"), gross = stored("PVPI1"), cost = stored("COSTO1");
        if (change == Change::ConvertedBehind)
            open<zentrafix::FARTICULOS>("FARTICULOS");
        // Another workstation's change shows when Edit reads the row to change it.
        if (change == Change::Elsewhere) {
            ASSERT_TRUE(command(Command::Edita));
        }
        const QStringList after = {w->numero[0]->text(), w->numero[1]->text(), w->numero[8]->text()};
        // Each of the three boxes must now show something other than the old price.
        for (int k = 0; k < 3; ++k)
            EXPECT_NE(after[k], before[k]) << k;

        if (change != Change::Elsewhere) {
            ASSERT_TRUE(command(Command::Edita));
        }
        // A tick before the save must not recompute a new price from the old one.
        w->Timer1_Timer();
        w->Text1[10]->setText("TORNILLO M4");
        ASSERT_TRUE(command(Command::Graba));
        EXPECT_DOUBLE_EQ(stored("PVP1"), net);
        EXPECT_DOUBLE_EQ(stored("PVPI1"), gross);
        EXPECT_DOUBLE_EQ(stored("COSTO1"), cost);
        EXPECT_EQ(datos().openRecordset("ARTICULOS").value("DESCRIPCION"), db::Value("TORNILLO M4"));
        messages.clear();
    }
}

TEST_F(MasterFilesTest, MenusToolbarAndButtonsOpenTheOfficeWindows)
{
    // Each menu path with the window it must leave open.
    const std::pair<const char*, const char*> items[] = {
        {"Ficheros/Repuestos", "FARTICULOS"},
        {"Ficheros/Clientes", "FCLIENTES"},
        {"Proveedores/Proveedores", "FPROVEEDORES"},
        {"Proveedores/Articulos por Proveedores", "AP"},
        {"Listados/Clientes", "LCLIENTE"},
        {"Listados/Tarifa de precios", "Tarifa"},
        {"Listados/Listado de Existencias", "EXISTENCIAS"},
        {"Reparaciones/Historico de entradas", "HISTORICOCLIENTES"},
        {"Reparaciones/Entradas Pendientes de Retirar", "LPENDIENTE"},
        {"Reparaciones/Articulos Reparados o Sin Reparar", "Lreparado"},
    };
    for (const auto& [path, window] : items) {
        main->menuItem(QString::fromUtf8(path))->trigger();
        EXPECT_TRUE(program().windows().isOpen(window)) << path;
    }
    // Every window is closed first, so only the toolbar button can have opened FCLIENTES.
    program().windows().closeAll();
    main->toolButton("Fichero de Clientes")->click();
    EXPECT_TRUE(program().windows().isOpen("FCLIENTES"));
    // No message box is shown by any of these menu items or the button.
    EXPECT_TRUE(messages.shown().empty());
}
