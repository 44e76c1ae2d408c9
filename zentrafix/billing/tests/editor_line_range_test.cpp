#include "editor_fixture.h"

#include <QLineEdit>
#include <QTest>

using namespace editor_test;

namespace {

const QString kLineOutOfRange = "el total de la línea no cabe en un importe (hasta 922.337.203.685.477,58)";
const QString kDocumentOutOfRange = "el total del documento no cabe en un importe (hasta 922.337.203.685.477,58)";

} // namespace

// 999,999,999,999,999 units of a motor at 90 are more than an amount holds. Typed with
// Return, the quantity is refused with a message and the cell keeps 1; typed again and
// saved without Return, the save stops there: no document, no line, no stock taken.
TEST_F(EditorTest, AQuantityWhoseTotalCannotBeHeldIsRefusedAndNothingIsStored)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    codeLine(f, "MOT-1");
    QTest::qWait(0);
    const QModelIndex quantity = f->lineModel()->index(0, col(f, "CANTIDAD"));
    auto typeQuantity = [&] {
        // A double click: press and release, then the second press.
        const QPoint at = f->list3->visualRect(quantity).center();
        QTest::mouseClick(f->list3->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f->list3->viewport(), Qt::LeftButton, {}, at);
        auto* box = qobject_cast<QLineEdit*>(f->list3->indexWidget(quantity));
        EXPECT_NE(box, nullptr);
        if (box) {
            QTest::keyClicks(box, "999999999999999");
            EXPECT_EQ(box->text(), "999999999999999");
        }
        return box;
    };
    const QString refusal = "Con «999999999999999» en UND., " + kLineOutOfRange;

    QLineEdit* box = typeQuantity();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);
    // The grid takes the cell once the key is handled, then the message is shown.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts().isEmpty(); }, 2000));
    EXPECT_EQ(prompts(), QStringList({refusal}));
    EXPECT_EQ(cell(f, 0, "CANTIDAD"), "1");
    EXPECT_EQ(cell(f, 0, "PT"), "90,00");
    EXPECT_EQ(field("LINEAS2", db::eq("NUMEROREAL", 41), "CANTIDAD").toDouble(), 1.0);

    messages.clear();
    ASSERT_NE(typeQuantity(), nullptr);
    f->Command3D8->click();
    settle();
    EXPECT_EQ(prompts(), QStringList({refusal}));
    EXPECT_EQ(cell(f, 0, "CANTIDAD"), "1");
    EXPECT_EQ(count("CABECERA"), 0);
    EXPECT_EQ(count("LINEA"), 0);
    EXPECT_EQ(count("APUNTES"), 0);
    EXPECT_EQ(field("ARTICULOS", db::eq("CODIGO", "MOT-1"), "EXISTENCIAS").toDouble(), 10.0);
    EXPECT_TRUE(f->Command3D8->isEnabled()); // the document can still be saved
}

// A line total of 900,000,000,000,000 holds, but with the document's VAT (and discount and
// surcharge) its total does not: each editor refuses the price and keeps the article's;
// 700,000,000,000,000 is taken. ANA RUIZ: 10 % off, 21 % and 5.2 %; orders: 21 % and 1.4 %.
TEST_F(EditorTest, APriceThatTakesTheDocumentsTotalOutOfRangeIsRefusedInEachEditor)
{
    const struct {
        const char* window;
        const char* who;
        bool deliveryNote;
        const char* price; // as the article gives it
    } cases[] = {
        {"FACTURAS", "ANA", false, "90,00"},
        {"FACTURAS", "ANA", true, "90,00"},
        {"PRESUPUESTOS", "ANA", false, "90,00"},
        {"PEDIDOS", "REC", false, "60,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.deliveryNote ? " (albarán)" : ""));
        messages.clear();
        DocumentEditor* e = withAMotor(c.window, c.who, c.deliveryNote);
        ASSERT_NE(e, nullptr);
        type(e, 0, "NETO", "900000000000000");
        settle();
        EXPECT_EQ(prompts(), QStringList({"Con «900000000000000» en NETO, " + kDocumentOutOfRange}));
        EXPECT_EQ(cell(e, 0, "NETO"), c.price);
        EXPECT_EQ(cell(e, 0, "PT"), c.price);

        messages.clear();
        type(e, 0, "NETO", "700000000000000");
        settle();
        EXPECT_EQ(prompts(), QStringList());
        EXPECT_EQ(cell(e, 0, "PT"), "700.000.000.000.000,00");
    }
}

// A line kept from before, whose total could not be computed, says so at Return instead of
// keeping its old total without a word.
TEST_F(EditorTest, ReturnOnALineWhoseTotalCannotBeHeldSaysSo)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    addRow("LINEAS2",
           {{"NUMEROREAL", 41},
            {"CODIGO", "MOT-1"},
            {"CANTIDAD", 1e15},
            {"NETO", money("90")},
            {"PU", money("90")},
            {"PT", money("90")}});
    f->lineModel()->reload();
    ASSERT_EQ(f->lineModel()->lineCount(), 1);
    f->list3->setCurrentIndex(f->lineModel()->index(0, col(f, "CANTIDAD")));
    f->list3_KeyPress(Qt::Key_Return);
    EXPECT_EQ(prompts(), QStringList({"La línea 1 no se puede calcular: " + kLineOutOfRange}));
    EXPECT_EQ(cell(f, 0, "PT"), "90,00");
}

// A quantity too large typed into its cell, then Graba clicked with the mouse: the click
// takes the focus, so the cell refuses what it holds before the save runs, and the save
// stores nothing. F5 and Regraba likewise (the quantity 2 typed before Regraba is not stored).
TEST_F(EditorTest, ASaveStartedWhileACellIsRefusedStoresNothing)
{
    const struct {
        const char* window;
        const char* who;
        const char* headers;
        const char* lines;
    } cases[] = {
        {"FACTURAS", "ANA", "CABECERA", "LINEA"},
        {"PRESUPUESTOS", "ANA", "CABECERAPRESUPUESTO", "LINEAPRESUPUESTO"},
        {"PEDIDOS", "REC", "CABECERAPEDIDO", "LINEAPEDIDO"},
    };
    const QString refusal = "Con «999999999999999» en UND., " + kLineOutOfRange;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        messages.clear();
        DocumentEditor* e = withAMotor(c.window, c.who);
        ASSERT_NE(e, nullptr);
        e->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e->window()));
        // Double click on the quantity, then the digits typed over it.
        auto typeQuantity = [&]() -> QLineEdit* {
            const QModelIndex quantity = e->lineModel()->index(0, col(e, "CANTIDAD"));
            const QPoint at = e->list3->visualRect(quantity).center();
            QTest::mouseClick(e->list3->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(e->list3->viewport(), Qt::LeftButton, {}, at);
            auto* box = qobject_cast<QLineEdit*>(e->list3->indexWidget(quantity));
            if (box) {
                box->selectAll();
                QTest::keyClicks(box, "999999999999999");
            }
            return box;
        };
        const double stock = field("ARTICULOS", db::eq("CODIGO", "MOT-1"), "EXISTENCIAS").toDouble();
        auto expectNothingStored = [&] {
            settle();
            EXPECT_EQ(prompts(), QStringList({refusal}));
            EXPECT_EQ(cell(e, 0, "CANTIDAD"), "1");
            EXPECT_EQ(count(c.headers), 0);
            EXPECT_EQ(count(c.lines), 0);
            EXPECT_EQ(field("ARTICULOS", db::eq("CODIGO", "MOT-1"), "EXISTENCIAS").toDouble(), stock);
            EXPECT_TRUE(e->Command3D8->isEnabled());
        };

        ASSERT_NE(typeQuantity(), nullptr);
        QTest::mouseClick(e->Command3D8, Qt::LeftButton);
        expectNothingStored();

        messages.clear();
        QLineEdit* box = typeQuantity();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_F5);
        expectNothingStored();

        messages.clear();
        QTest::mouseClick(e->Command3D8, Qt::LeftButton);
        ASSERT_EQ(prompts(), QStringList());
        ASSERT_EQ(count(c.lines), 1);

        type(e, 0, "CANTIDAD", "2");
        ASSERT_NE(typeQuantity(), nullptr);
        QTest::mouseClick(e->Command3d9, Qt::LeftButton);
        settle();
        EXPECT_EQ(prompts(), QStringList({refusal}));
        EXPECT_EQ(field(c.lines, db::eq("NUMEROREAL", e->key()), "CANTIDAD").toDouble(), 1.0);
    }
}

// A carriage that takes the document's total out of range: the panel shows no total (not the
// last one that fitted), and Graba, F5 and Regraba refuse it naming the cause and the limit.
TEST_F(EditorTest, ATotalOutOfRangeIsShownBlankAndItsSaveRefusalSaysWhy)
{
    const struct {
        const char* window;
        const char* who;
        bool deliveryNote;
        const char* headers;
        const char* refusal;
    } cases[] = {
        {"FACTURAS", "ANA", false, "CABECERA", "No se puede grabar la factura: "},
        {"FACTURAS", "ANA", true, "CABECERA", "No se puede grabar la factura: "},
        {"PRESUPUESTOS", "ANA", false, "CABECERAPRESUPUESTO", "No se puede grabar la factura: "},
        {"PEDIDOS", "REC", false, "CABECERAPEDIDO", "No se puede grabar: "},
    };
    const QString huge = "922337203685477";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.deliveryNote ? " (albarán)" : ""));
        DocumentEditor* e = withAMotor(c.window, c.who, c.deliveryNote);
        ASSERT_NE(e, nullptr);
        e->Timer1_Timer();
        ASSERT_FALSE(panel(e).total()->text().isEmpty());

        messages.clear();
        carriage(e, huge);
        e->Timer1_Timer();
        EXPECT_EQ(panel(e).total()->text(), "");
        EXPECT_EQ(panel(e).carriage()->text(), huge);
        EXPECT_EQ(figures(e, &Row::net).front(), c.window == QString("PEDIDOS") ? "60,00" : "90,00");

        const QString refusal = c.refusal + kDocumentOutOfRange;
        ASSERT_TRUE(command(zentrafix::Command::Graba));
        e->Command3D8->click();
        EXPECT_EQ(prompts(), QStringList({refusal, refusal}));
        EXPECT_EQ(count(c.headers, db::eq("FRAREAL", e->key())), 0);

        // Stored with a carriage that fits, then given the large one again: Regraba refuses.
        messages.clear();
        carriage(e, "1");
        ASSERT_TRUE(command(zentrafix::Command::Graba));
        ASSERT_EQ(prompts(), QStringList());
        carriage(e, huge);
        e->Command3d9->click();
        EXPECT_EQ(prompts(), QStringList({refusal}));
        EXPECT_EQ(scaled(field(c.headers, db::eq("FRAREAL", e->key()), "PORTES")), scaled("1"));
    }
}

// A price typed that is a number, only too large for an amount, is refused naming the limit;
// so is such a carriage. Text that is no number keeps its message.
TEST_F(EditorTest, ANumberTooLargeForAnAmountIsRefusedNamingTheLimit)
{
    const QString limit = ": el número no cabe en un importe (hasta 922.337.203.685.477,58)";
    DocumentEditor* f = withAMotor("FACTURAS", "ANA");
    ASSERT_NE(f, nullptr);
    type(f, 0, "NETO", "1000000000000000");
    type(f, 0, "NETO", "doce");
    settle();
    carriage(f, "1e20");
    carriage(f, "doce");
    EXPECT_EQ(
        prompts(),
        QStringList({"«1000000000000000» no es un importe válido en NETO" + limit,
                     "«doce» no es un importe válido en NETO", "«1e20» no es un importe válido para los portes" + limit,
                     "«doce» no es un importe válido para los portes"}));
    EXPECT_EQ(cell(f, 0, "NETO"), "90,00");
    EXPECT_EQ(f->carriageInForce(), runtime::Currency());
}
