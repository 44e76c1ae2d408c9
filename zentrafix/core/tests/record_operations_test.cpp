/*
 * Exercises FILTRO and ORDENA on a fixture database of five clients and five tickets. A filter
 * applied to an open recordset narrows whatever the set already holds, so successive filters
 * accumulate. A sort keeps the current filter and gives the focus to the widget passed in.
 * Table-type recordsets are refused with exclamation messages. A failed sort or filter is reported
 * through a prompt and leaves the row count unchanged. The last test checks that the program-wide
 * variables start unset and that reset clears them.
 */
#include "zentrafix/testing/fixture.h"

#include "zentrafix/core/record_operations.h"

#include "platform/db/condition.h"

#include <QLineEdit>
#include <QWidget>

using namespace zentrafix_test;
using zentrafix::FILTRO;
using zentrafix::ORDENA;
using zentrafix::TableRefusal;

namespace {

// Each test starts from the same seeded CLIENTES and ENTRADAS rows.
class RecordOperationsTest : public ZentrafixTest {
protected:
    RecordOperationsTest()
    {
        // Two names contain an apostrophe, so a filter value with a quote can be checked;
        // TELEFONOS is just some value derived from the name.
        for (const char* name : {"PEREZ", "O'BRIEN", "GARCIA", "O'NEIL", "ALVAREZ"})
            addRow("CLIENTES", {{"CLIENTE", name}, {"TELEFONOS", QString::number(qHash(QString(name)) % 1000)}});
        // Dates are yyyymmdd integers, one per ticket key 1..5, and are compared as plain numbers.
        const int dates[] = {20000131, 20000201, 20000215, 20000229, 20000301};
        for (int key = 1; key <= 5; ++key)
            addRow("ENTRADAS",
                   {{"NUMERO", key},
                    {"NUMEROREAL", key},
                    {"FECHAREAL", dates[key - 1]},
                    {"CLIENTE", "PEREZ"},
                    {"SALIDA", key % 2 == 0}});
    }
};

} // namespace

TEST_F(RecordOperationsTest, FiltersAccumulateAndANameWithAQuoteIsJustAName)
{
    db::Recordset rs = datos().openRecordset("CLIENTES");
    // No client is named "-1", so the set ends up empty, with bof and eof both true.
    program().FILTRO_ACTUAL = db::eq("CLIENTE", "-1");
    ASSERT_TRUE(FILTRO(rs, program().FILTRO_ACTUAL));
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.eof() && rs.bof());

    // A name with an apostrophe selects that client only: it neither breaks the filter nor
    // widens it to every row.
    rs = datos().openRecordset("CLIENTES");
    ASSERT_TRUE(FILTRO(rs, db::eq("CLIENTE", "O'BRIEN")));
    EXPECT_EQ(column(rs, "CLIENTE"), QStringList{"O'BRIEN"});
    rs = datos().openRecordset("CLIENTES");
    // Compared as strings, only PEREZ and O'NEIL sort at or after "O'C"; "O'B" sorts before "O'C",
    // so O'BRIEN is out. They come back in insertion order because no sort was applied.
    ASSERT_TRUE(FILTRO(rs, db::ge("CLIENTE", "O'C")));
    EXPECT_EQ(column(rs, "CLIENTE"), (QStringList{"PEREZ", "O'NEIL"}));

    // A range is two filters, the second narrowing the first.
    db::Recordset tickets = datos().openRecordset("ENTRADAS");
    // 20000201 and later keeps keys 2 to 5, which is 4 rows.
    ASSERT_TRUE(FILTRO(tickets, db::ge("FECHAREAL", 20000201)));
    EXPECT_EQ(tickets.recordCount(), 4);
    // The bound is compared as an integer, so 20000231 need not be a real date: it keeps 20000201,
    // 20000215 and 20000229 and drops 20000301, leaving keys 2, 3 and 4.
    ASSERT_TRUE(FILTRO(tickets, db::le("FECHAREAL", 20000231)));
    EXPECT_EQ(column(tickets, "NUMERO"), (QStringList{"2", "3", "4"}));
    // A third filter narrows again: among keys 2 to 4, only key 3 has SALIDA false.
    ASSERT_TRUE(FILTRO(tickets, db::eq("SALIDA", false)));
    EXPECT_EQ(column(tickets, "NUMERO"), QStringList{"3"});
    // Successful filters show no message at all.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RecordOperationsTest, SortByOneFieldAndFocusBackOnTheSearchBox)
{
    QWidget window;
    auto* search = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    // The focus starts in another box, so a move to the search box can be observed.
    other->setFocus();

    db::Recordset rs = datos().openRecordset("CLIENTES");
    // Leaves the four clients other than PEREZ; ORDENA must sort these four and not reopen the
    // whole table.
    ASSERT_TRUE(FILTRO(rs, db::ne("CLIENTE", "PEREZ")));
    ASSERT_TRUE(ORDENA(rs, "CLIENTE", search));
    EXPECT_EQ(column(rs, "CLIENTE"), (QStringList{"ALVAREZ", "GARCIA", "O'BRIEN", "O'NEIL"})); // filter kept
    EXPECT_EQ(window.focusWidget(), search);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RecordOperationsTest, TableSetsAreRefusedAndSortAndFilterFailuresReported)
{
    // A Table-type recordset, which both operations must refuse.
    db::Recordset table = datos().openRecordset("CLIENTES", db::RecordsetType::Table);
    EXPECT_FALSE(FILTRO(table, db::eq("CLIENTE", "PEREZ")));
    // TableRefusal::Plus only changes the wording, to "tipo+", as the expected prompts show.
    EXPECT_FALSE(FILTRO(table, db::eq("CLIENTE", "PEREZ"), TableRefusal::Plus));
    EXPECT_FALSE(ORDENA(table, "CLIENTE"));
    EXPECT_EQ(
        prompts(),
        (QStringList{"Imposible filtrar un recordset de tipo Table", "Imposible filtrar un recordset de tipo+ Table",
                     "Imposible ordenar un recordset de tipo Table"}));
    for (const auto& m : messages.shown())
        EXPECT_EQ(m.style, forms::vbExclamation);
    // The refusals left the table with all 5 rows.
    EXPECT_EQ(table.recordCount(), 5);

    messages.clear();
    db::Recordset rs = datos().openRecordset("CLIENTES");
    // Sorting by an unknown field fails with an "Error:<code> " prompt and leaves the set's 5 rows
    // in place.
    EXPECT_FALSE(ORDENA(rs, "NO_EXISTE"));
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().first().startsWith("Error:3070 ")) << prompts().first().toStdString();
    EXPECT_EQ(rs.recordCount(), 5);

    // A filter that cannot be applied leaves the set as it was and says why.
    messages.clear();
    // Filtering on an unknown field fails; the prompt names the field, and the set keeps its 5
    // rows.
    EXPECT_FALSE(FILTRO(rs, db::eq("NO_EXISTE", 1)));
    EXPECT_EQ(rs.recordCount(), 5);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().first().startsWith("Error:")) << prompts().first().toStdString();
    EXPECT_TRUE(prompts().first().contains("NO_EXISTE")) << prompts().first().toStdString();
    EXPECT_EQ(messages.shown().front().style, forms::vbExclamation);
}

// Runs on the base fixture directly, with none of the seeded rows.
TEST_F(ZentrafixTest, ProgramWideVariablesStartUnsetAndResetClearsThem)
{
    EXPECT_TRUE(program().FORMULARIO_ACTIVO.isEmpty());
    EXPECT_TRUE(program().FILTRO_ACTUAL.isEmpty());
    EXPECT_TRUE(program().ORDEN_ACTUAL.isEmpty());
    EXPECT_TRUE(program().DATO_ELEGIDO.isNull());
    EXPECT_FALSE(program().FORM_INICIADO);

    program().FORMULARIO_ACTIVO = "FCLIENTES";
    program().FILTRO_ACTUAL = db::eq("CLIENTE", "-1");
    program().ORDEN_ACTUAL = "CODIGO";
    program().DATO_ELEGIDO = "GARCIA";
    program().FORM_INICIADO = true;
    // After each variable is set, reset must return every one to its unset state and also drop the
    // data.
    program().reset();
    EXPECT_TRUE(program().FORMULARIO_ACTIVO.isEmpty());
    EXPECT_TRUE(program().FILTRO_ACTUAL.isEmpty());
    EXPECT_TRUE(program().ORDEN_ACTUAL.isEmpty());
    EXPECT_TRUE(program().DATO_ELEGIDO.isNull());
    EXPECT_FALSE(program().FORM_INICIADO);
    EXPECT_FALSE(program().hasData());
}
