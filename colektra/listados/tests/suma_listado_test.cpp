/*
 * Checks that SumaListado adds a listing's amounts exactly and writes the total with dot thousands
 * separators and a comma for decimals. The cases cover no values, Null and text values, totals
 * past the 64-bit count of ten-thousandths, negative sums and a half cent rounded to the even
 * neighbour. Small totals must read the same as runtime::Format of a Currency, and a sum far
 * beyond any exact count must still give a total.
 */
#include "colektra/listados/suma_listado.h"
#include "platform/db/value.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/format_number.h"

#include <gtest/gtest.h>
#include <vector>

using namespace colektra;

TEST(SumaListado, TheTotalIsExactForEveryAmountACardHolds)
{
    // Worked limit: the largest 64-bit count of ten-thousandths is 922.337.203.685.477,5807, and
    // 922337203685477 + 0.59 + 0.01 = ...477,60 lies just past it. Likewise 1e15 + 0.125 gives ,12
    // because the half cent goes to the even digit.
    const struct {
        const char* que;
        std::vector<db::Value> valores;
        const char* total;
    } casos[] = {
        {"nothing", {}, "0,00"},
        {"small amounts and Null", {db::Value(10.5), db::Value(), db::Value(2), db::Value(QString("abc"))}, "12,50"},
        // past the 64-bit count of ten-thousandths, where totals used to leave the value out
        {"one large market value",
         {db::Value(1788828364000000.0), db::Value(468368930.79)},
         "1.788.828.832.368.930,79"},
        {"large and small",
         {db::Value(1788828833301042.25), db::Value(0.01), db::Value(-0.01)},
         "1.788.828.833.301.042,25"},
        {"past the limit by a cent",
         {db::Value(922337203685477.0), db::Value(0.59), db::Value(0.01)},
         "922.337.203.685.477,60"},
        {"negative", {db::Value(-1e18), db::Value(-0.5)}, "-1.000.000.000.000.000.000,50"},
        {"whole amounts of 10^20",
         {db::Value(1e20), db::Value(1e20), db::Value(3.0)},
         "200.000.000.000.000.000.003,00"},
        {"a half cent to the even neighbour", {db::Value(1e15), db::Value(0.125)}, "1.000.000.000.000.000,12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case starts from a fresh sum, and non-numeric values add nothing, as the 10.5 + 2
        // case shows.
        SumaListado suma;
        for (const db::Value& v : c.valores)
            suma.sumar(v);
        EXPECT_EQ(suma.texto(), c.total);
    }

    // within the range it always had, the total reads as before
    SumaListado pequena;
    pequena.sumar(db::Value(1234567.891));
    // fromRaw counts ten-thousandths, so 12345678910 is 1234567,8910, which is the amount added
    // above.
    EXPECT_EQ(pequena.texto(), runtime::Format(runtime::Currency::fromRaw(12345678910), u"#,##0.00"));

    // beyond any exact count the total is still there, not dropped
    SumaListado enorme;
    enorme.sumar(db::Value(2e40));
    enorme.sumar(db::Value(1.0));
    // Only the leading digits and the decimals are checked, since 2e40 has no exact count to
    // compare the middle digits with.
    EXPECT_TRUE(enorme.texto().startsWith("20.000.000.000.000.000")) << enorme.texto().toStdString();
    EXPECT_TRUE(enorme.texto().endsWith(",00"));
}
