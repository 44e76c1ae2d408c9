/*
 * Checks ModeloVista against 1300 generated Monedas cards. A filtered and sorted list, fetched to
 * its end, must hold exactly what an equivalent SQL query returns, in the same order. Asking for a
 * card's row must extend the rows up to that card. A shown QTreeView must read only about a
 * screen. QAbstractItemModelTester, in Fatal mode, watches the model's signals and counts during
 * every test.
 */
#include "colektra/tablas/modelo_vista.h"
#include "colektra/tablas/tests/coleccion_fixture.h"
#include "platform/db/recordset.h"

#include <QAbstractItemModelTester>
#include <QTreeView>

using namespace colektra;
using namespace colektra_test;

namespace {

// A filtered list of these needs several rounds, because each fetchMore reads filas_ plus filas_
// clamped to 64..512 rows. The rows read grow 64, 128, 256, 512, 1024, then 1536 or the end.
constexpr int kMonedas = 1300;

class ModeloVistaTest : public ColeccionTest {
protected:
    ModeloVistaTest()
    {
        // M0001 ... M1300, their values cycling through 0 ... 6.
        base().execute(QString("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                               "INSERT INTO Monedas (Referencia, Valor) SELECT printf('M%04d', x), x % 7 FROM n")
                           .arg(kMonedas));
    }

    // The references the model shows once scrolled to its end.
    QStringList scrolledToTheEnd()
    {
        // The bound of 100 rounds makes a model that never completes fail the check below instead
        // of looping forever.
        for (int i = 0; i < 100 && model.canFetchMore({}); ++i)
            model.fetchMore({});
        EXPECT_FALSE(model.canFetchMore({}));
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.texto(r, 0);
        return out;
    }
    QStringList query(const QString& where, const QString& order)
    {
        QStringList out;
        // Adding rowid as a last sort key fixes the order of rows whose sort keys are equal, so
        // the comparison is exact.
        for (db::Recordset rs
             = base().openRecordset("SELECT Referencia FROM Monedas WHERE " + where + " ORDER BY " + order + ", rowid",
                                    db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    db::Bookmark card(const QString& ref)
    {
        return {base().scalar("SELECT rowid FROM Monedas WHERE Referencia = ?", {ref}).toInt64(), true};
    }

    ModeloVista model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(ModeloVistaTest, ScrolledToItsEndTheListHoldsWhatTheFilterKeepsInItsOrder)
{
    // The cut-offs M0063, M0064 and M0065 keep 63, 64 and 65 cards, which lie just below, at and
    // just above the 64 rows of the first read. "none kept" keeps 0, since every reference starts
    // with "M".
    const struct {
        const char* name;
        db::Selection filter;
        QString where;
        QString order;
    } cases[] = {
        {"none kept", {db::lt("Monedas.Referencia", "M"), {{"Referencia", false}}}, "Referencia < 'M'", "Referencia"},
        {"one", {db::eq("Monedas.Referencia", "M0007"), {}}, "Referencia = 'M0007'", "rowid"},
        {"a screen less one",
         {db::le("Monedas.Referencia", "M0063"), {{"Referencia", true}}},
         "Referencia <= 'M0063'",
         "Referencia DESC"},
        {"a screen",
         {db::le("Monedas.Referencia", "M0064"), {{"Referencia", true}}},
         "Referencia <= 'M0064'",
         "Referencia DESC"},
        {"a screen and one",
         {db::le("Monedas.Referencia", "M0065"), {{"Referencia", true}}},
         "Referencia <= 'M0065'",
         "Referencia DESC"},
        {"a scroll exactly",
         {db::le("Monedas.Referencia", "M0576"), {{"Referencia", false}}},
         "Referencia <= 'M0576'",
         "Referencia"},
        {"a scroll and one",
         {db::le("Monedas.Referencia", "M0577"), {{"Referencia", false}}},
         "Referencia <= 'M0577'",
         "Referencia"},
        {"every card sorted", {db::Condition(), {{"Referencia", true}}}, "1", "Referencia DESC"},
        {"two ranges by an unindexed field",
         {db::ge("Monedas.Valor", 2.0) && db::gt("Monedas.Referencia", "M0100"), {{"Valor", true}}},
         "Valor >= 2 AND Referencia > 'M0100'",
         "Valor DESC"},
        {"a range by reference, one value in seven",
         {db::ge("Monedas.Valor", 3.0) && db::lt("Monedas.Valor", 4.0), {{"Referencia", true}}},
         "Valor >= 3 AND Valor < 4",
         "Referencia DESC"},
        {"three conditions, none kept before the middle",
         {db::ge("Monedas.Valor", 1.0) && db::lt("Monedas.Valor", 5.0) && db::gt("Monedas.Referencia", "M0650"),
          {{"Referencia", false}}},
         "Valor >= 1 AND Valor < 5 AND Referencia > 'M0650'",
         "Referencia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.cargar(base(), 'M', c.filter);
        const int first = model.rowCount();
        const QStringList expected = query(c.where, c.order);
        // Only long lists must arrive partial. 600 lies well beyond the first read of 64 rows.
        if (expected.size() > 600) {
            EXPECT_LT(first, expected.size()) << "a long list is not read whole before it is shown";
        }
        EXPECT_EQ(scrolledToTheEnd(), expected);
    }
    // Without a filter every row counts at once.
    model.cargar(base(), 'M', {});
    EXPECT_EQ(model.rowCount(), kMonedas);
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(ModeloVistaTest, ACardFurtherOnBringsTheRowsUpToIt)
{
    // Valor >= 1 keeps six cards in seven. Sorted by descending reference, M0008 (value 8 % 7 = 1)
    // falls near the end, far past the first 64 rows.
    model.cargar(base(), 'M', {db::ge("Monedas.Valor", 1.0), {{"Referencia", true}}});
    const int shown = model.rowCount();
    const QStringList expected = query("Valor >= 1", "Referencia DESC");
    const int row = model.fila(card("M0008"));
    ASSERT_EQ(row, expected.indexOf("M0008"));
    EXPECT_GT(row, shown);
    // The rows stop at the card itself, so the count is its row plus one.
    EXPECT_EQ(model.rowCount(), row + 1);
    EXPECT_EQ(model.texto(row, 0), "M0008");
    EXPECT_EQ(model.marca(row), card("M0008"));

    // A card the filter leaves out has no row, and the list stays as it was.
    EXPECT_EQ(model.fila(card("M0007")), -1);
    EXPECT_EQ(model.rowCount(), row + 1);
    EXPECT_EQ(scrolledToTheEnd(), expected);
}

TEST_F(ModeloVistaTest, AListShownReadsAboutAScreenUntilItIsScrolled)
{
    // The tree asks for more rows as soon as it lays out, whether or not they would show.
    model.cargar(base(), 'M', {db::ge("Monedas.Valor", 1.0), {{"Referencia", false}}});
    QTreeView tree;
    tree.setModel(&model);
    tree.resize(800, 600);
    tree.show();
    // grab() forces the tree to lay out, which is when it first calls fetchMore.
    tree.grab();
    const int shown = model.rowCount();
    // There must be more rows than fit in 600 pixels. There must be no more than 128, which is the
    // first read of 64 plus one step of 64.
    EXPECT_GT(shown, 600 / tree.sizeHintForRow(0));
    EXPECT_LE(shown, 128);
    EXPECT_EQ(scrolledToTheEnd(), query("Valor >= 1", "Referencia"));
}
