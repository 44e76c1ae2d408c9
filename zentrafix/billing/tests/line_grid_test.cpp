/*
 * Tests how LineGridModel handles typed cells. Text that is not a number or amount is refused and
 * reported only through the refused signal. A dot in a cell is read as the decimal separator. A
 * cell that would push a line's total or the document's total past what an amount holds is refused
 * and keeps its stored value. Each test opens the model on a key and turns on adding rows so that
 * a blank row exists, then writes cells with setData.
 */
#include "zentrafix/testing/fixture.h"

#include "zentrafix/billing/editor_profile.h"
#include "zentrafix/billing/line_entry.h"
#include "zentrafix/billing/line_grid.h"

#include "platform/runtime/currency.h"

#include <QCoreApplication>

using namespace zentrafix_test;

namespace {

using LineGridModelTest = ZentrafixTest;

} // namespace

TEST_F(LineGridModelTest, ARefusedCellIsReportedForTheWindowNotShown)
{
    const zentrafix::EditorProfile& profile = zentrafix::editorProfile(zentrafix::EditorKind::Invoice);
    zentrafix::LineGridModel model(profile, nullptr);
    QStringList reported;
    QObject::connect(&model, &zentrafix::LineGridModel::refused, [&reported](const QString& m) { reported << m; });
    model.open(4242); // a key without lines
    // With adding rows on, a key without lines shows only the blank row, so row 0 is where a new
    // line is typed.
    model.setAddingRows(true);
    ASSERT_EQ(model.rowCount(), 1);

    EXPECT_FALSE(model.setData(model.index(0, profile.columnOf("CANTIDAD")), QStringLiteral("dos")));
    EXPECT_FALSE(model.setData(model.index(0, profile.columnOf("NETO")), QStringLiteral("12,3,4")));
    // Pending events are processed first, so any refusal delivered through the event loop is
    // already in the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(reported,
              QStringList({"«dos» no es un número válido en UND.", "«12,3,4» no es un importe válido en NETO"}));
    // Neither refusal opened a message box, and neither refused cell turned the blank row into a
    // line.
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(model.lineCount(), 0);
}

// "10.5" typed under Spanish settings was stored as 105.
TEST_F(LineGridModelTest, AKeypadDotInACellIsTheDecimalSeparator)
{
    const zentrafix::EditorProfile& profile = zentrafix::editorProfile(zentrafix::EditorKind::Invoice);
    zentrafix::LineGridModel model(profile, nullptr);
    model.open(4242);
    model.setAddingRows(true);
    ASSERT_TRUE(model.setData(model.index(0, profile.columnOf("CANTIDAD")), QStringLiteral("2.5")));
    // With the comma as the decimal separator, "10.5" still reads as ten and a half, the same
    // amount as "10,5".
    ASSERT_TRUE(model.setData(model.index(0, profile.columnOf("NETO")), QStringLiteral("10.5")));
    ASSERT_EQ(model.lineCount(), 1);
    EXPECT_EQ(model.lines()[0].CANTIDAD, 2.5);
    EXPECT_EQ(model.lines()[0].NETO, runtime::Currency::fromText(u"10,5"));
    // When a comma is also present, the dot is read as a thousands separator, so "1.234,5" becomes
    // 1234,5.
    ASSERT_TRUE(model.setData(model.index(0, profile.columnOf("NETO")), QStringLiteral("1.234,5")));
    EXPECT_EQ(model.lines()[0].NETO, runtime::Currency::fromText(u"1234,5"));
}

namespace {

// A line priced and counted as Enter leaves it.
zentrafix::EditedLine priced(const char* price, double quantity)
{
    // The price is parsed as invariant text, so "10.56" means ten point five six. recomputeLine
    // then fills in the derived fields, the total among them.
    zentrafix::EditedLine line;
    line.NETO = runtime::Currency::fromInvariantText(QString::fromLatin1(price));
    line.DESCEUNTO = 0.0;
    line.CANTIDAD = quantity;
    zentrafix::recomputeLine(line);
    return line;
}

zentrafix::EditedLine totalOnly(const char* total)
{
    // Only PT is set, so the line carries a total with no price or quantity behind it.
    zentrafix::EditedLine line;
    line.PT = runtime::Currency::fromInvariantText(QString::fromLatin1(total));
    return line;
}

} // namespace

// An amount holds up to 922,337,203,685,477.5807. A cell that would take a line's total or
// the document's beyond it is refused and keeps its value; LINEAS2 keeps it too. (Budget
// lines all count at the first rate, 0 here; the quantity column is "UND.", the discount
// "%Des.", the total "TOTAL".)
TEST_F(LineGridModelTest, ACellThatTakesATotalOutOfRangeIsRefused)
{
    const QString line = "el total de la línea no cabe en un importe (hasta 922.337.203.685.477,58)";
    const QString document = "el total del documento no cabe en un importe (hasta 922.337.203.685.477,58)";
    // Worked cases: 10.56 × 999999999999999 and 100000000000000 × 10 both pass the limit. 1 ×
    // 922337203685477 fits but 922337203685478 does not, and 92233720368547 × 10 = 922337203685470
    // fits. Raising the third 400000000000000 line from quantity 0 to 1 makes the sum 1.2e15.
    // 900000000000000 + 30000000000000 overflows, while adding 22337203685477,57 lands just under
    // the limit.
    const struct {
        const char* name;
        std::vector<zentrafix::EditedLine> lines;
        int row; // lines.size(): the blank row
        const char* field;
        const char* typed;
        QString refusal; // empty: taken
    } cases[] = {
        {"quantity", {priced("10.56", 1)}, 0, "CANTIDAD", "999999999999999", line},
        {"price", {priced("100", 10)}, 0, "NETO", "100000000000000", line},
        {"discount", {priced("100", 10)}, 0, "DESCEUNTO", "100000000000000", line},
        {"discount beyond any amount", {priced("100", 10)}, 0, "DESCEUNTO", "1E+20", line},
        {"quantity just inside", {priced("1", 1)}, 0, "CANTIDAD", "922337203685477", {}},
        {"quantity just outside", {priced("1", 1)}, 0, "CANTIDAD", "922337203685478", line},
        {"price just inside", {priced("1", 10)}, 0, "NETO", "92233720368547", {}},
        {"document through lines each in range",
         {priced("400000000000000", 1), priced("400000000000000", 1), priced("400000000000000", 0)},
         2,
         "CANTIDAD",
         "1",
         document},
        {"document through a total typed", {totalOnly("900000000000000")}, 1, "PT", "30000000000000", document},
        {"document just inside", {totalOnly("900000000000000")}, 1, "PT", "22337203685477,57", {}},
        // What was out of range already does not hold back an edit.
        {"document already out of range",
         {totalOnly("900000000000000"), totalOnly("900000000000000"), priced("1", 1)},
         2,
         "CANTIDAD",
         "2",
         {}},
    };
    const zentrafix::EditorProfile& profile = zentrafix::editorProfile(zentrafix::EditorKind::Budget);
    qint64 key = 100;
    // In the last case two totals already sum to 1.8e15, yet raising a priced line's quantity from
    // 1 to 2 is still taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model and an unused key for each case keep earlier cases' lines out of the
        // totals.
        zentrafix::LineGridModel model(profile, nullptr);
        QStringList reported;
        QObject::connect(&model, &zentrafix::LineGridModel::refused, [&reported](const QString& m) { reported << m; });
        model.open(++key);
        model.setAddingRows(true);
        // Storing at lineCount appends each prepared line; c.row indexes those stored lines.
        for (const zentrafix::EditedLine& l : c.lines)
            ASSERT_TRUE(model.storeLine(model.lineCount(), l));
        const QModelIndex cell = model.index(c.row, profile.columnOf(c.field));
        // The value before the edit is kept so a refusal can be shown to leave it untouched.
        const QString before = cell.data(Qt::EditRole).toString();

        const bool taken = model.setData(cell, QString::fromLatin1(c.typed));
        // Reloading drops anything the model holds only in memory, so the checks see what was
        // stored.
        model.reload(); // as LINEAS2 holds it
        const QModelIndex stored = model.index(c.row, profile.columnOf(c.field));
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(taken);
            EXPECT_EQ(reported, QStringList());
            EXPECT_EQ(stored.data(Qt::EditRole).toString(), QString::fromLatin1(c.typed));
        } else {
            EXPECT_FALSE(taken);
            const QString caption = profile.columns[profile.columnOf(c.field)].caption;
            // The message gives the typed text, then the column's caption, then the reason.
            EXPECT_EQ(reported, QStringList({QString("Con «%1» en %2, %3").arg(c.typed, caption, c.refusal)}));
            EXPECT_EQ(stored.data(Qt::EditRole).toString(), before);
            EXPECT_EQ(model.lineCount(), int(c.lines.size()));
        }
    }
}
