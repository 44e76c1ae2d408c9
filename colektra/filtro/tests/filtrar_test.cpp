/*
 * Drives the filter window through its condition rows the way a user would, then checks which coin
 * cards the table view shows under the filter the window stores in programa().FiltroMonedas. The
 * fixture seeds three coin cards whose values, dates and countries differ, points the window at
 * the coins and activates it. row() fills one row with field, operator, value and joiner, and
 * shown() reloads a ModeloVista with the stored filter to read the references. The cases cover
 * each comparison operator, the O and Y joiners, sort direction, quoting, the date and option
 * pickers, lookup tables, a refused value, the SQL preview and how rows survive re-activation.
 */
#include "colektra/filtro/filtrar.h"
#include "colektra/tablas/modelo_vista.h"
#include "colektra/tablas/tests/coleccion_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace colektra;
using namespace colektra_test;

namespace {

class FiltrarTest : public ColeccionTest {
protected:
    FiltrarTest()
    {
        // Valor is 5 here, 50 in M2 and 500 in M3, so a threshold of 50 splits the cards one
        // below, one equal, one above; the quote in this reference exercises quoting in the
        // generated SQL.
        card("Monedas", "O'Neil", {"Valor", "FechaAdquisicion", "COD_Pais"}, {5.0, QDate(1999, 2, 1), "ES"});
        card("Monedas", "M2", {"Valor", "FechaAdquisicion", "COD_Pais"}, {50.0, QDate(1999, 1, 2), "FR"});
        // M3 has no date or country but is the only card with Repetida set, which the option
        // picker case relies on.
        card("Monedas", "M3", {"Valor", "Repetida"}, {500.0, true});
        window.Tipo = "M";
        // Form_Activate has to follow the change of Tipo: it is what loads the window for the
        // collection (title, field lists), as the last case shows when Tipo becomes "S".
        window.Form_Activate();
    }

    void row(int i, const QString& field, const QString& op, const QString& value, const QString& joiner = {})
    {
        window.Campo[size_t(i)]->setCurrentText(field);
        // Runs the click handler after the field is chosen so the row is set up for that field
        // (picker caption, read-only value) before the operator and value are typed.
        window.Campo_Click(i);
        window.Operador[size_t(i)]->setCurrentText(op);
        window.Valor[size_t(i)]->setText(value);
        // The joiner box for row i is Ademas[i - 1], since it links row i to the row above; row 0
        // has none.
        if (i > 0)
            window.Ademas[size_t(i - 1)]->setCurrentText(joiner);
    }
    // The references the table view shows under the coins' filter.
    QStringList shown()
    {
        ModeloVista model;
        // The filter comes from programa(), so the view only changes after Aplicar_Click stores a
        // new one.
        model.cargar(base(), 'M', programa().FiltroMonedas);
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.texto(r, 0);
        return out;
    }

    Filtrar window;
};

} // namespace

TEST_F(FiltrarTest, EachOperatorAndJoinerNarrowsTheCards)
{
    // Each entry gives an operator against 50, the count the window reports and the references
    // shown, in ascending reference order ("M3" sorts before "O'Neil"): for example "<>" drops M2
    // and leaves M3 and O'Neil.
    const struct {
        const char* op;
        const char* count;
        QStringList refs;
    } ops[] = {{"=", "1", {"M2"}}, {"<>", "2", {"M3", "O'Neil"}}, {"<", "1", {"O'Neil"}}, {"<=", "2", {"M2", "O'Neil"}},
               {">", "1", {"M3"}}, {">=", "2", {"M2", "M3"}}};
    for (const auto& o : ops) {
        SCOPED_TRACE(o.op);
        // Row 0 is rewritten on every pass, so each operator is applied alone rather than on top
        // of the last one.
        row(0, "Valor", o.op, "50");
        window.Aplicar_Click();
        EXPECT_EQ(window.FichasSeleccionadas->text(), o.count);
        EXPECT_EQ(shown(), o.refs);
    }
    row(0, "Valor", "<", "10");
    // Valor < 10 O Valor > 100 keeps O'Neil (5) and M3 (500); with descending order O'Neil comes
    // first.
    row(1, "Valor", ">", "100", "O");
    window.Descendente->setChecked(true);
    window.Aplicar_Click();
    EXPECT_EQ(shown(), QStringList({"O'Neil", "M3"}));
    // Row 1 now joins with Y, and the lowercase "es" still matches the stored "ES", leaving only
    // O'Neil.
    row(1, "COD_Pais", "=", "es", "Y");
    window.Ascendente->setChecked(true);
    window.Aplicar_Click();
    EXPECT_EQ(shown(), QStringList({"O'Neil"}));
    // None of these applications showed any message.
    EXPECT_TRUE(script.shown().empty());

    // A value with a quote is a value like any other.
    window.SeleccionarTodo_Click();
    // Selecting everything counts all three seeded cards.
    EXPECT_EQ(window.FichasSeleccionadas->text(), "3");
    row(0, "Referencia", "=", "O'Neil");
    window.Aplicar_Click();
    EXPECT_EQ(window.FichasSeleccionadas->text(), "1");
    // The quote is doubled inside the literal, and the ascending sort chosen above is still part
    // of the filter.
    EXPECT_EQ(programa().FiltroMonedas.toText(), " WHERE Monedas.Referencia = 'O''Neil' ORDER BY Referencia ASC");
}

TEST_F(FiltrarTest, APickedDateIsTheDayPicked)
{
    // Stands in for the calendar so no dialog opens; the day returned is O'Neil's acquisition
    // date.
    window.elegirFecha = [](QWidget*) { return QDate(1999, 2, 1); };
    row(0, "FechaAdquisicion", "=", "");
    EXPECT_TRUE(window.Valor[0]->isReadOnly());
    EXPECT_EQ(window.AccesoTablas[0]->text(), "Calend.");
    window.AccesoTablas_Click(0);
    // The picked day is written day-month-year; it matches O'Neil (1 February) and not M2 (2
    // January), so day and month are not swapped.
    EXPECT_EQ(window.Valor[0]->text(), "01-02-1999");
    window.Aplicar_Click();
    EXPECT_EQ(shown(), QStringList({"O'Neil"}));
}

TEST_F(FiltrarTest, ARefusedValueLeavesTheFilterInForce)
{
    row(0, "Valor", ">", "10");
    window.Aplicar_Click();
    const QString before = programa().FiltroMonedas.toText();
    // "diez" is not a number for the numeric Valor field, so applying it is refused.
    row(0, "Valor", ">", "diez");
    window.Aplicar_Click();
    EXPECT_EQ(programa().FiltroMonedas.toText(), before);
    EXPECT_TRUE(script.lastPrompt().startsWith("No se puede aplicar el filtro: el valor «diez» del campo Valor"));
    // The view still shows the cards of the earlier "> 10" filter.
    EXPECT_EQ(shown(), QStringList({"M2", "M3"}));
}

TEST_F(FiltrarTest, ShowingTheStatementAndFindingNothing)
{
    window.MostrarSentencia->setChecked(true);
    row(0, "Valor", ">", "1000");
    // The preview is answered with Cancel; the filter is still stored (see below) but the count is
    // left as it was.
    script.answer(forms::vbCancel);
    window.FichasSeleccionadas->setText("7");
    window.Aplicar_Click();
    ASSERT_EQ(script.shown().size(), 1u);
    // The double space comes from the filter text, which begins with its own space.
    EXPECT_EQ(script.shown()[0].prompt, "SELECT * FROM Monedas  WHERE Monedas.Valor > 1000 ORDER BY Referencia ASC");
    EXPECT_EQ(script.shown()[0].title, "Consulta SQL");
    EXPECT_EQ(script.shown()[0].style, forms::vbOKCancel | forms::vbInformation);
    EXPECT_EQ(window.FichasSeleccionadas->text(), "7");
    EXPECT_EQ(programa().FiltroMonedas.toText(), " WHERE Monedas.Valor > 1000 ORDER BY Referencia ASC");

    // With OK the query runs, finds no card above 1000, says so and empties the count.
    script.answer(forms::vbOK);
    window.Aplicar_Click();
    EXPECT_EQ(script.lastPrompt(), "No hay ninguna ficha que cumpla las condiciones establecidas.");
    EXPECT_EQ(window.FichasSeleccionadas->text(), "");
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(FiltrarTest, ValuePickers)
{
    row(0, "Repetida", "=", "");
    // Repetida gets the "Opción" picker, which asks a yes/no question.
    EXPECT_EQ(window.AccesoTablas[0]->text(), "Opción");
    script.answer(forms::vbYes);
    window.AccesoTablas_Click(0);
    EXPECT_EQ(script.shown().back().prompt, "¿Repetida?");
    EXPECT_EQ(script.shown().back().title, "Seleccione un valor");
    // A Yes answer writes -1 into the value, which then matches M3, the only card with Repetida
    // set.
    EXPECT_EQ(window.Valor[0]->text(), "-1");
    window.Aplicar_Click();
    EXPECT_EQ(shown(), QStringList({"M3"}));

    // A lookup table without rows says so and changes nothing.
    row(0, "COD_Ceca", "=", "old");
    // COD_Ceca has a picker, but its lookup table has no rows yet.
    EXPECT_TRUE(window.AccesoTablas[0]->isEnabled());
    window.AccesoTablas_Click(0);
    EXPECT_EQ(script.lastPrompt(), "No existen datos para mostrar.");
    EXPECT_EQ(window.Valor[0]->text(), "old");

    lookup("Paises", "ES", "España");
    QString offered;
    // Records the two column names and first value offered, then returns no choice, as a cancelled
    // picker does.
    window.elegirCodigo = [&](QWidget*, db::Recordset& rows) {
        offered = rows.fieldInfo(0).name + "," + rows.fieldInfo(1).name + ":" + rows.value(0).toString();
        return std::optional<QString>();
    };
    row(0, "COD_Pais", "=", "FR");
    window.AccesoTablas_Click(0);
    // The picker is offered code and description columns, here with the single row just added.
    EXPECT_EQ(offered, "Código,Descripción:ES");
    EXPECT_EQ(window.Valor[0]->text(), "FR"); // cancelled: the value stays

    // Plain fields have no picker.
    row(0, "Localizacion", "=", "x");
    // Localizacion has no lookup, so its button is disabled and the value is typed freely.
    EXPECT_FALSE(window.AccesoTablas[0]->isEnabled());
    EXPECT_FALSE(window.Valor[0]->isReadOnly());
    EXPECT_EQ(window.AccesoTablas[0]->text(), "Tabla");
}

TEST_F(FiltrarTest, TheWindowKeepsItsRowsForTheSameCollectionOnly)
{
    // The title carries the collection name in capitals.
    EXPECT_EQ(window.windowTitle(), "Filtro de fichas (MONEDAS)");
    EXPECT_EQ(window.Indice->currentText(), "Referencia");
    QStringList fields;
    for (int i = 0; i < window.Campo[0]->count(); ++i)
        fields << window.Campo[0]->itemText(i);
    EXPECT_FALSE(fields.contains("Historia"));
    EXPECT_FALSE(fields.contains("Observaciones"));
    // The field list starts with an empty entry, and the long text fields are not offered.
    EXPECT_EQ(fields.first(), "");
    row(0, "Valor", ">", "1");
    // Activating again for the same collection keeps the rows already filled.
    window.Form_Activate();
    EXPECT_EQ(window.Valor[0]->text(), "1");
    window.Tipo = "S";
    // A different Tipo rebuilds the window for stamps: the rows are cleared and the field list
    // changes.
    window.Form_Activate();
    EXPECT_EQ(window.windowTitle(), "Filtro de fichas (SELLOS)");
    EXPECT_EQ(window.Valor[0]->text(), "");
    EXPECT_EQ(window.Campo[0]->currentText(), "");
    // Greater than 0 because index 0 is the empty entry.
    EXPECT_GT(window.Campo[0]->findText("CodYvert"), 0);
}
