/*
 * Tests construirFiltro and the name helpers against the collections' real table definitions. It
 * checks the SQL text of whole filters, the values bound in each field's type, the row and reason
 * of each refusal, and the picker and lookup table each name gets.
 */
#include "colektra/core/esquema.h"
#include "colektra/filtro/condicion_filtro.h"
#include "platform/db/table_def.h"

#include <gtest/gtest.h>

using namespace colektra;

namespace {

// An unknown table gives no fields, so every row on it would be refused.
QList<db::FieldDef> fieldsOf(const QString& table)
{
    for (const db::TableDef& t : tablasColecciones())
        if (t.name == table)
            return t.fields;
    return {};
}

} // namespace

TEST(ConstruirFiltro, WritesTheConditionsAsTheyJoinAndTheOrder)
{
    // Each case gives the full text that toText writes: conditions qualified by table and joined
    // in row order, values in their field's form (dates between #, quotes doubled in text), then
    // the order field unqualified.
    const struct {
        const char* table;
        QList<FilaFiltro> rows;
        const char* index;
        bool descending;
        const char* text;
    } cases[] = {
        {"Monedas",
         {{"Valor", ">", "100", ""}},
         "Referencia",
         false,
         " WHERE Monedas.Valor > 100 ORDER BY Referencia ASC"},
        {"Billetes",
         {{"FechaAdquisicion", ">=", "01-02-1999", ""}},
         "FechaAdquisicion",
         true,
         " WHERE Billetes.FechaAdquisicion >= #01-02-1999# ORDER BY FechaAdquisicion DESC"},
        {"Billetes",
         {{"Repetido", "=", "-1", ""}},
         "Referencia",
         false,
         " WHERE Billetes.Repetido = -1 ORDER BY Referencia ASC"},
        {"Sellos",
         {{"COD_Pais", "=", "ES", ""}, {"Cantidad", ">", "1", "Y"}},
         "Referencia",
         false,
         " WHERE Sellos.COD_Pais = 'ES' AND Sellos.Cantidad > 1 ORDER BY Referencia ASC"},
        {"Monedas", {}, "Referencia", false, " ORDER BY Referencia ASC"},
        {"Monedas",
         {{"Referencia", "=", "O'Neil", ""}},
         "Valor",
         false,
         " WHERE Monedas.Referencia = 'O''Neil' ORDER BY Valor ASC"},
        // AND binds first, with no parentheses written.
        {"Monedas",
         {{"Valor", "<", "1", ""}, {"Peso", "<=", "2", "Y"}, {"Diametro", "<>", "3", "O"}},
         "Valor",
         false,
         " WHERE Monedas.Valor < 1 AND Monedas.Peso <= 2 OR Monedas.Diametro <> 3 ORDER BY Valor ASC"},
        {"Monedas",
         {{"Valor", "<", "1", ""}, {"Peso", ">=", "2", "O"}, {"Diametro", "=", "3", "Y"}},
         "Valor",
         false,
         " WHERE Monedas.Valor < 1 OR Monedas.Peso >= 2 AND Monedas.Diametro = 3 ORDER BY Valor ASC"},
        // An incomplete row ends the conditions, later rows are ignored.
        {"Monedas",
         {{"Valor", "=", "1", ""}, {"Peso", "=", "", "Y"}, {"Diametro", "=", "3", "Y"}},
         "Valor",
         false,
         " WHERE Monedas.Valor = 1 ORDER BY Valor ASC"},
        {"Monedas",
         {{"Valor", "=", "1", ""}, {"Peso", "=", "2", ""}, {"Diametro", "=", "3", "Y"}},
         "Valor",
         false,
         " WHERE Monedas.Valor = 1 ORDER BY Valor ASC"},
        {"Monedas", {{"", "=", "1", ""}, {"Peso", "=", "2", "Y"}}, "Valor", true, " ORDER BY Valor DESC"},
        // Text fields stay text, whatever their value looks like.
        {"Monedas",
         {{"Emision", "=", "01-02-1999", ""}},
         "Referencia",
         false,
         " WHERE Monedas.Emision = '01-02-1999' ORDER BY Referencia ASC"},
    };
    // SCOPED_TRACE labels any failure with the expected text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ValorRechazado rejected;
        const auto filter = construirFiltro(c.table, fieldsOf(c.table), c.rows, c.index, c.descending, &rejected);
        // ASSERT stops the case at a refusal and prints its reason before the filter is
        // dereferenced.
        ASSERT_TRUE(filter) << rejected.motivo.toStdString();
        EXPECT_EQ(filter->toText(), c.text);
    }
}

// These are single-row filters, so where holds one comparison and where.value() is its bound
// value.
TEST(ConstruirFiltro, BindsValuesInTheirFieldsTypes)
{
    const auto only = [](const char* table, const FilaFiltro& row) {
        return construirFiltro(table, fieldsOf(table), {row}, "Referencia", false)->where.value();
    };
    // Day first: the first of February, never the second of January.
    EXPECT_EQ(only("Monedas", {"FechaAdquisicion", "=", "01-02-1999", ""}), db::Value(QDate(1999, 2, 1)));
    // Billetes' FechaEmision converts to a date, so its field is typed as a date even though
    // claseCampo files the name as text. The slash form is accepted.
    EXPECT_EQ(only("Billetes", {"FechaEmision", "=", "1/2/1999", ""}), db::Value(QDate(1999, 2, 1)));
    EXPECT_EQ(only("Monedas", {"Valor", "=", "2.5", ""}), db::Value(2.5));
    EXPECT_EQ(only("Monedas", {"Repetida", "=", "0", ""}), db::Value(false));
    // A text field keeps its surrounding spaces.
    EXPECT_EQ(only("Sellos", {"CodYvert", "=", " 12 ", ""}), db::Value(" 12 "));
}

// Covers a word for a number, an impossible date on the second row (reported as row 1), and a date
// with trailing text. It also covers a yes/no word, an excluded field, a field name with extra
// text, an unknown operator, and an excluded order field reported as row -1.
TEST(ConstruirFiltro, RefusesAValueItsFieldCannotHold)
{
    const struct {
        const char* table;
        QList<FilaFiltro> rows;
        const char* index;
        int row;
    } cases[] = {
        {"Monedas", {{"Valor", ">", "cien", ""}}, "Referencia", 0},
        {"Monedas", {{"Valor", ">", "1", ""}, {"FechaAdquisicion", "=", "31-02-1999", "Y"}}, "Referencia", 1},
        {"Monedas", {{"FechaAdquisicion", "=", "1999-02-01x", ""}}, "Referencia", 0},
        {"Billetes", {{"Repetido", "=", "quizá", ""}}, "Referencia", 0},
        {"Monedas", {{"Historia", "=", "x", ""}}, "Referencia", 0},
        {"Monedas", {{"Valor; DROP", "=", "1", ""}}, "Referencia", 0},
        {"Monedas", {{"Valor", "LIKE", "1", ""}}, "Referencia", 0},
        {"Monedas", {}, "Observaciones", -1},
    };
    for (const auto& c : cases) {
        ValorRechazado rejected;
        EXPECT_FALSE(construirFiltro(c.table, fieldsOf(c.table), c.rows, c.index, false, &rejected));
        EXPECT_EQ(rejected.fila, c.row);
        EXPECT_FALSE(rejected.motivo.isEmpty());
    }
}

// The three helpers need not agree. FechaEmision gets the calendar but the text class, and
// COD_Familia for letter 'X' gets the code-list picker but no table.
TEST(CamposDeFiltro, KindPickerAndLookupTableFollowTheName)
{
    const struct {
        const char* field;
        QChar tipo;
        ClaseCampo kind;
        Selector picker;
        const char* lookup;
    } cases[] = {
        {"FechaAdquisicion", 'M', ClaseCampo::Fecha, Selector::Calendario, ""},
        {"FechaEmision", 'B', ClaseCampo::Texto, Selector::Calendario, ""},
        {"Emision", 'M', ClaseCampo::Texto, Selector::CalendarioEditable, ""},
        {"Emitido", 'S', ClaseCampo::SiNo, Selector::Opcion, ""},
        {"Repetida", 'M', ClaseCampo::SiNo, Selector::Opcion, ""},
        {"TiradaReal", 'S', ClaseCampo::Numero, Selector::Ninguno, ""},
        {"COD_Pais", 'S', ClaseCampo::Texto, Selector::Tabla, "Paises"},
        {"COD_Moneda", 'S', ClaseCampo::Texto, Selector::Tabla, "MonedasNacionales"},
        {"COD_Familia", 'B', ClaseCampo::Texto, Selector::Tabla, "FamiliasB"},
        {"COD_SubFamilia", 'S', ClaseCampo::Texto, Selector::Tabla, "SubFamiliasS"},
        {"COD_Familia", 'X', ClaseCampo::Texto, Selector::Tabla, ""},
        {"Localizacion", 'M', ClaseCampo::Texto, Selector::Ninguno, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(claseCampo(c.field), c.kind);
        EXPECT_EQ(selectorCampo(c.field), c.picker);
        EXPECT_EQ(tablaDeCodigos(c.field, c.tipo), c.lookup);
    }
}
