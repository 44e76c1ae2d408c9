/*
 * Tests the stock, price-list and articles-by-supplier listings on a fixture of four articles. It
 * covers title positions, default and edge-case ranges, screen lines and printed pages. The
 * articles are picked so each one shows one case: a code past the default upper bound, a missing
 * description, large amounts, and a supplier named only second.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/listings/ap.h"
#include "zentrafix/listings/existencias.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/listings/tarifa.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/forms/data_control.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

class StockListingsTest : public OfficeTest {
protected:
    StockListingsTest()
    {
        // B2's stock of 1234.5 shows the thousands separator. Its IVA of 16 prints with no
        // decimals.
        article("B2", "TORNILLO",
                {{"EXISTENCIAS", 1234.5}, {"COSTO1", 2.5}, {"PVP1", 10.0}, {"PROVEEDOR1", "ACME"}, {"IVA", 16.0}});
        // ZZZ9 sorts after "ZZZ", so the default code range leaves it out.
        article("ZZZ9", "ARANDELA", {{"EXISTENCIAS", 3.0}, {"PVP1", 1.0}, {"PROVEEDOR1", "ACME"}});
        // A1 has ACME only as PROVEEDOR2, so the first-supplier listing skips it. Its PVP2 of
        // 1234567.5 is the largest amount.
        article("A1", "ZAPATA", {{"EXISTENCIAS", 0.0}, {"PVP1", 7.25}, {"PVP2", 1234567.5}, {"PROVEEDOR2", "ACME"}});
        // ZZZ has no description, cost or stock, and a different supplier.
        article("ZZZ", db::Value(), {{"PVP1", 99.0}, {"PROVEEDOR1", "OTRO"}});
    }
    // The CODIGO of each row in the control's recordset, in order.
    static QStringList codes(forms::DataControl* c) { return column(c->recordset(), "CODIGO"); }
};

} // namespace

TEST_F(StockListingsTest, ColumnTitlesStandWhereThePrintoutsPutThem)
{
    // CODIGO 1 at column 5, DESCRIPCION at 24 and EXISTENCIAS at 55.
    EXPECT_EQ(zentrafix::existenciasLayout().columnTitles,
              "    CODIGO 1           DESCRIPCION                    EXISTENCIAS");
    EXPECT_EQ(zentrafix::tarifaLayout().columnTitles,
              "    CODIGO 1           CONCEPTO                           IMPORTE");
    // The list heading is the layout's titles without their first four blanks.
    EXPECT_EQ(zentrafix::tarifaListHeading(), "CODIGO 1           CONCEPTO                           IMPORTE");
    EXPECT_EQ(zentrafix::apLayout("X").columnTitles,
              "CODIGO             DESCRIPCION                                    COSTO        PVP       I.V.A.    "
              "EXISTENCIAS");
}

TEST_F(StockListingsTest, StockOpensEmptyAndListsTheRangeOfCodesOrDescriptions)
{
    auto* w = open<zentrafix::EXISTENCIAS>("EXISTENCIAS");
    ASSERT_NE(w, nullptr);
    // The window registers its own name on activation.
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "EXISTENCIAS");
    // Nothing is listed until generation.
    EXPECT_EQ(w->TARTICULOS->recordset().recordCount(), 0);
    EXPECT_EQ(w->Text1[0]->text(), "0");
    EXPECT_EQ(w->Text1[1]->text(), "ZZZ");

    // F2: the default bounds take every code up to ZZZ, and ZZZ9 sorts after it.
    ASSERT_TRUE(command(Command::Nuevo));
    // A1, B2 and ZZZ, in code order.
    EXPECT_EQ(codes(w->TARTICULOS), QStringList({"A1", "B2", "ZZZ"}));

    // Bounds in the wrong order list nothing.
    w->Text1[0]->setText("ZZZ");
    w->Text1[1]->setText("0");
    w->CandyHCommand1->click();
    EXPECT_EQ(w->TARTICULOS->recordset().recordCount(), 0);

    // An apostrophe in a bound is a value like any other.
    w->Text1[0]->setText("O'");
    w->Text1[1]->setText("ZZZ");
    w->genera();
    // Only ZZZ lies between "O'" and "ZZZ" as text.
    EXPECT_EQ(codes(w->TARTICULOS), QStringList({"ZZZ"}));

    // The second tab: by description, in description order (a row without one is out).
    w->SSTab1->setCurrentIndex(1);
    w->Text1[2]->setText("A");
    w->Text1[3]->setText("TZ");
    w->genera();
    EXPECT_EQ(column(w->TARTICULOS->recordset(), "DESCRIPCION"), QStringList({"ARANDELA", "TORNILLO"}));
}

TEST_F(StockListingsTest, StockPrintsTheRowsOnScreenUnderHeaderStyleB)
{
    auto* w = open<zentrafix::EXISTENCIAS>("EXISTENCIAS");
    w->genera();
    ASSERT_TRUE(command(Command::Imprime));
    const QStringList lines = printedLines();
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], "    E X I S T E N C I A S ");
    EXPECT_EQ(lines[2], "       TALLER PRUEBA");
    EXPECT_TRUE(lines[3].contains(" Página: 001"));
    EXPECT_EQ(lines[5], zentrafix::existenciasLayout().columnTitles);
    // The rule line is 210 '=' characters after three blanks.
    EXPECT_EQ(lines[6], "   " + QString(210, '='));
    for (const QString& l : lines.mid(7))
        EXPECT_EQ(l.size(), 4 + 19 + 31 + 11);
    // Zero stock shows "0", 1234.5 shows "1.234,5", and ZZZ with no description or stock is blanks
    // after its code.
    EXPECT_EQ(lines.mid(7),
              QStringList({"    A1                 ZAPATA                                   0",
                           "    B2                 TORNILLO                           1.234,5",
                           "    ZZZ                                                          "}));
}

TEST_F(StockListingsTest, PriceListShowsTheChosenPriceAndPrintsItsRows)
{
    auto* w = open<zentrafix::Tarifa>("Tarifa");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "TARIFA");
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(w->SSOption1[1]->isChecked());
    // After activation the list font is 10 points.
    EXPECT_EQ(w->List1->font().pointSizeF(), 10.0);

    ASSERT_TRUE(command(Command::Nuevo));
    QStringList lines = w->listLines();
    // Five lines: the heading, the rule, and A1, B2 and ZZZ.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], zentrafix::tarifaListHeading());
    EXPECT_EQ(lines[1], QString(100, '='));
    // A1 is padded to 18 plus two blanks, ZAPATA to 31, and "7,25" is right-aligned in 14.
    EXPECT_EQ(lines[2], "A1                  ZAPATA                                   7,25");
    EXPECT_EQ(lines[3], "B2                  TORNILLO                                10,00");
    EXPECT_EQ(lines[4], "ZZZ                                                         99,00");

    // "Costo": an article without a cost shows its code and description with no amount.
    w->SSOption1[0]->setChecked(true);
    w->genera();
    lines = w->listLines();
    // The line keeps its full width even with no amount.
    EXPECT_EQ(lines[2], "A1                  ZAPATA                                       ");
    EXPECT_EQ(lines[3], "B2                  TORNILLO                                 2,50");

    // "P.V.P. 2", by description: the description order.
    w->SSOption1[2]->setChecked(true);
    w->SSTab1->setCurrentIndex(1);
    w->genera();
    lines = w->listLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith("ZZZ9"));
    // 1234567.5 prints as "1.234.567,50", which fills the 14-character amount column after its two
    // leading blanks.
    EXPECT_EQ(lines[4], "A1                  ZAPATA                           1.234.567,50");

    ASSERT_TRUE(command(Command::Imprime));
    const QStringList printed = printedLines();
    EXPECT_EQ(printed[0], "    TARIFA DE PRECIOS");
    EXPECT_EQ(printed[5], zentrafix::tarifaLayout().columnTitles);
    EXPECT_EQ(printed.mid(7), QStringList({"    " + lines[2], "    " + lines[3], "    " + lines[4]}));
}

TEST_F(StockListingsTest, ArticlesOfTheFirstSupplierOnly)
{
    addRow("PROVEEDORES", {{"NOMBRE_COMERCIAL", "ACME"}});
    auto* w = open<zentrafix::AP>("AP");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "AP");
    // The window opens with no rows.
    EXPECT_EQ(w->TARTICULOS2->recordset().recordCount(), 0);

    // Generating before a supplier is chosen says so and changes nothing.
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_EQ(prompts(), QStringList({"Seleccione primero el proveedor"}));
    // "-1" stands as the supplier until one is picked.
    EXPECT_EQ(w->supplier(), "-1");

    // "AC" is the answer given to the next supplier picker, which lands on ACME.
    pickNext("AC");
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->SSPanel6->text(), "ACME");
    w->CandyHCommand3->click();
    // ACME stands second on A1, which is not listed; sorted by description.
    EXPECT_EQ(codes(w->TARTICULOS2), QStringList({"ZZZ9", "B2"}));

    ASSERT_TRUE(command(Command::Imprime));
    const QStringList printed = printedLines();
    EXPECT_EQ(printed[1], "ARTICULOS DEL PROBEEDOR ACME");
    EXPECT_EQ(printed[6], "   " + zentrafix::apLayout("ACME").columnTitles);
    // The rule under the titles is 145 '=' characters.
    EXPECT_EQ(printed[7], QString(145, '='));
    for (const QString& l : printed.mid(8))
        EXPECT_EQ(l.size(), 3 + 18 + 41 + 3 * 12 + 1 + 8);
    // ZZZ9 has no cost or IVA, so those columns stay blank. B2 shows cost, PVP, IVA 16 and stock
    // 1.234,5.
    EXPECT_EQ(printed.mid(8),
              QStringList({"   ZZZ9              ARANDELA                                                     1,00     "
                           "               3",
                           "   B2                TORNILLO                                         2,50       10,00     "
                           "     16  1.234,5"}));

    // A cancelled picker changes nothing: the name, the rows and the printed title stay.
    pickNext(QString());
    w->busca_p();
    EXPECT_EQ(w->SSPanel6->text(), "ACME");
    EXPECT_EQ(codes(w->TARTICULOS2), QStringList({"ZZZ9", "B2"}));
    const qsizetype before = printedLines().size();
    ASSERT_TRUE(command(Command::Imprime));
    // printedLines keeps every print, so the new print starts at index `before`, and its title is
    // the second line, as printed[1] was in the first print.
    ASSERT_GT(printedLines().size(), before + 1);
    EXPECT_EQ(printedLines()[before + 1], "ARTICULOS DEL PROBEEDOR ACME");
}

// A cost of one cent, a price of zero and a whole stock, on the grid and on paper: money
// with a digit before its two decimals, the stock without a separator.
TEST_F(StockListingsTest, ArticlesBySupplierShowCentsWithTheirUnitAndWholeStockBare)
{
    addRow("PROVEEDORES", {{"NOMBRE_COMERCIAL", "CENTIMOS"}});
    article("C1", "CLAVO",
            {{"COSTO1", 0.01}, {"PVP1", 0.0}, {"IVA", 7.0}, {"EXISTENCIAS", 2.0}, {"PROVEEDOR1", "CENTIMOS"}});
    auto* w = open<zentrafix::AP>("AP");
    pickNext("CEN");
    ASSERT_TRUE(command(Command::Busca));
    ASSERT_TRUE(command(Command::Nuevo));
    ASSERT_EQ(codes(w->TARTICULOS2), QStringList({"C1"}));

    QStringList shown;
    const QAbstractItemModel* grid = w->DBGrid2->model();
    // Grid columns 2 to 5 hold cost, PVP, IVA and stock.
    for (int c = 2; c <= 5; ++c)
        shown << grid->data(grid->index(0, c)).toString();
    EXPECT_EQ(shown, QStringList({"0,01", "0,00", "7", "2"}));

    ASSERT_TRUE(command(Command::Imprime));
    const QStringList printed = printedLines();
    // Eight header lines and the single C1 row.
    ASSERT_EQ(printed.size(), 9);
    EXPECT_EQ(
        printed[8],
        "   C1                CLAVO                                            0,01        0,00           7        2");
}
