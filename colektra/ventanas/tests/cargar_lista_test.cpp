/*
 * Tests how textoColumna formats one value by its field name, and how CargarLista fills a tree
 * list from an open query. The first test walks a table of names, values and expected texts. The
 * second builds a temporary database and inserts two coins. It reads them through a view with
 * captioned columns and checks the headers, column width, cell texts and recordset position. It
 * then loads an empty query and a closed one.
 */
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/programa.h"
#include "colektra/ventanas/cargar_lista.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/testing/temp_home.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace colektra;
using db::Value;

// The expectations show the rules at work: names beginning "Valor", "Diámetro" or "Peso" get two
// decimals with a comma, and "Tirada prevista" keeps its own digits. A textual "Emisión" becomes a
// date only when it reads as one. An empty value gives an empty text whatever the rule.
TEST(TextoColumna, PicksTheRuleByTheFirstSevenLettersOfTheName)
{
    struct Case {
        const char* field;
        Value value;
        const char* shown;
    } cases[] = {
        {"Fecha de adquisición", Value(QDate(2000, 3, 5)), "05-mar-2000"},
        {"Fecha de emisión", Value(QDate(1975, 12, 1)), "01-dic-1975"},
        {"Emisión", Value("5/3/2000"), "05-mar-2000"},
        {"Emisión", Value("1868-1870"), "1868-1870"},
        {"Emisión", Value("Alfonso XII"), "Alfonso XII"},
        {"¿Repetida?", Value(true), "Si"},
        {"¿Repetido?", Value(false), "No"},
        {"¿Emitido?", Value(true), "Si"},
        {"Valor de compra", Value(5.0), "5,00"},
        {"Valor de mercado", Value(2.345), "2,35"},
        {"Valor", Value(0.5), "0,50"},
        {"Diámetro", Value(1234.5), "1234,50"},
        {"Peso", Value(-3.0), "-3,00"},
        {"Tirada prevista", Value(1500.5), "1500,5"},
        {"País", Value("España"), "España"},
        {"Ceca", Value(), ""},
        {"Valor de compra", Value(), ""},
        {"¿Repetida?", Value(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textoColumna(QString::fromUtf8(c.field), c.value), QString::fromUtf8(c.shown)) << c.field;
}

TEST(CargarLista, FillsColumnsAndRowsFromAViewWithItsCaptions)
{
    testing_support::TempHome home("colektra");
    // Resets the shared program state so nothing from an earlier test leaks in; the same reset at
    // the end leaves it clean for later tests.
    programa().reiniciar();
    crearBaseDatos(home.file("colektra.dat"), claveBaseDatos(), tablasColecciones(), true);
    db::Database base;
    ASSERT_TRUE(AbrirBaseDatos(base, home.file("colektra.dat"), false));
    // Repetida -1 is shown as "Si" and 0 as "No"; the state code '00001' joins to a named state.
    base.execute(
        "INSERT INTO Monedas (Referencia, Valor, Emision, FechaAdquisicion, COD_EstadoCon, Repetida, ValorCompra) "
        "VALUES ('A1', 5, '1868', '2000-03-05', '00001', -1, 5)");
    // The code '99999' matches no state, so the LEFT JOIN yields null and the state cell stays
    // empty.
    base.execute("INSERT INTO Monedas (Referencia, Valor, COD_EstadoCon, Repetida) VALUES ('A2', 0.25, '99999', 0)");

    const QString vista = QString::fromUtf8(
        "SELECT Monedas.Referencia AS Referencia, Monedas.Valor AS Valor, Monedas.Emision AS [Emisión], "
        "Monedas.FechaAdquisicion AS [Fecha de adquisición], EstadosConservacion.Nombre AS [Estado de conservación], "
        "Monedas.ValorCompra AS [Valor de compra], Monedas.Repetida AS [¿Repetida?] "
        "FROM Monedas LEFT JOIN EstadosConservacion ON Monedas.COD_EstadoCon = EstadosConservacion.COD "
        "ORDER BY Monedas.Referencia");
    db::Recordset rs;
    AbrirConsulta(base, vista, rs);

    QTreeWidget lista;
    lista.resize(600, 200); // 9000 twips
    // A stale header and row that CargarLista must replace, not append to.
    lista.setHeaderLabels({"vieja"});
    lista.addTopLevelItem(new QTreeWidgetItem(QStringList{"fila vieja"}));
    CargarLista(rs, &lista, true);

    ASSERT_EQ(lista.columnCount(), 7);
    EXPECT_EQ(lista.headerItem()->text(2), QString::fromUtf8("Emisión"));
    EXPECT_EQ(lista.headerItem()->text(6), QString::fromUtf8("¿Repetida?"));
    EXPECT_EQ(lista.columnWidth(0), 86); // 9000 \ 7 = 1285 twips
    ASSERT_EQ(lista.topLevelItemCount(), 2);
    const QTreeWidgetItem* a1 = lista.topLevelItem(0);
    EXPECT_EQ(a1->text(0), "A1");
    EXPECT_EQ(a1->text(1), "5,00");
    EXPECT_EQ(a1->text(2), "1868");
    EXPECT_EQ(a1->text(3), "05-mar-2000");
    EXPECT_EQ(a1->text(4), "EBC (Excelentemente bien conservada)");
    EXPECT_EQ(a1->text(5), "5,00");
    EXPECT_EQ(a1->text(6), "Si");
    const QTreeWidgetItem* a2 = lista.topLevelItem(1);
    EXPECT_EQ(a2->text(1), "0,25");
    EXPECT_EQ(a2->text(3), "");
    EXPECT_EQ(a2->text(4), "");
    EXPECT_EQ(a2->text(5), "");
    EXPECT_EQ(a2->text(6), "No");

    // After filling, the recordset is expected back on its first record.
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs["Referencia"].toString(), "A1");

    // Without equal widths the columns keep the list's own width.
    db::Recordset empty;
    AbrirConsulta(base, "SELECT Referencia, Valor FROM Monedas WHERE Valor > 100", empty);
    CargarLista(empty, &lista, false);
    EXPECT_EQ(lista.columnCount(), 2);
    EXPECT_EQ(lista.topLevelItemCount(), 0);

    // A closed set fails to the caller after the list was emptied.
    empty.close();
    // The closed recordset throws, yet the old rows were already cleared before the failure.
    EXPECT_THROW(CargarLista(empty, &lista, false), db::Error);
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    programa().reiniciar();
}
