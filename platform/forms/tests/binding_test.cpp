/*
 * Tests the binding of a client card's boxes to the CLIENTES table through a DataControl. The
 * fixture fills a temporary database with three clients, gives the control a source that opens the
 * table, and binds one widget of each kind to a field, with a label sharing the CLIENTE field. The
 * tests move the set and check what the boxes show and what reaches the table, read through plain
 * SQL that bypasses the set: stores on move, Edit and Update, AddNew, discarding, a failing store,
 * closing the window, refreshing and a closed database. The last two tests bind a BoundCombo that
 * lists one set and stores into another.
 */
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/binding.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// A client card: boxes bound to CLIENTES, as a master-file window has them.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dir is declared before database, so it is destroyed after it and the database file's
        // folder outlives the connection.
        database = db::Database::create(dir.filePath("DATOS.MDB"));
        db::TableDef t;
        t.name = "CLIENTES";
        t.fields
            = {db::FieldDef("CLIENTE", db::FieldType::Text, 50),  db::FieldDef("TELEFONOS", db::FieldType::Text, 50),
               db::FieldDef("DESCUENTO", db::FieldType::Integer), db::FieldDef("RECARGO", db::FieldType::Boolean),
               db::FieldDef("TARIFA", db::FieldType::Text, 1),    db::FieldDef("SALDO", db::FieldType::Currency),
               db::FieldDef("ALTA", db::FieldType::Date)};
        database.createTable(t);
        // RECARGO holds -1 for true and 0 for false; SALDO is stored scaled by 10000, so 125000
        // shows as 12,5 and a typed 1234,56 is stored as 12345600; dates are ISO text.
        database.execute("INSERT INTO CLIENTES VALUES ('GARCIA', '111', 5, -1, '2', 125000, '2024-01-31'), "
                         "('LOPEZ', '222', 0, 0, '1', NULL, NULL), ('PEREZ', '333', 10, 0, '3', 0, NULL)");
        // The source is a function so the control can open the table again; refresh uses it, which
        // is how a filter set on the control is dropped.
        control.setSource([this] { return database.openRecordset("CLIENTES"); });
        tarifa.addItems({"1", "2", "3"});
        // With the mask, an empty date shows as "//" and a box holding only the mask's blanks is
        // stored as NULL.
        alta.setInputMask("99/99/9999");
        Binding& b = control.binding();
        b.bind(&cliente, "CLIENTE");
        b.bind(&telefonos, "TELEFONOS");
        b.bind(&descuento, "DESCUENTO");
        b.bind(&recargo, "RECARGO");
        b.bind(&tarifa, "TARIFA");
        b.bind(&saldo, "SALDO");
        b.bind(&alta, "ALTA");
        // The label shares CLIENTE with the cliente box and shows the same value.
        b.bind(&titulo, "CLIENTE");
    }

    // The tariffs a data-bound combo lists by name: 1 Normal, 2 Taller, 3 Mayorista.
    db::Recordset tariffs()
    {
        db::TableDef t;
        t.name = "TARIFAS";
        t.fields = {db::FieldDef("CODIGO", db::FieldType::Text, 1), db::FieldDef("NOMBRE", db::FieldType::Text, 20)};
        database.createTable(t);
        database.execute("INSERT INTO TARIFAS VALUES ('1', 'Normal'), ('2', 'Taller'), ('3', 'Mayorista')");
        // Sorted by name the list reads Mayorista, Normal, Taller, which the combo tests rely on.
        return database.openRecordset("TARIFAS").sorted("NOMBRE");
    }

    QString stored(const QString& field, const QString& client)
    {
        // The field is spliced into the text because a parameter cannot name a column; only the
        // client is a parameter.
        return database
            .scalar(QStringLiteral("SELECT %1 FROM CLIENTES WHERE CLIENTE = ?").arg(field), {db::Value(client)})
            .toString();
    }

    QTemporaryDir dir;
    db::Database database;
    DataControl control;
    QLineEdit cliente, telefonos, descuento, saldo, alta;
    QCheckBox recargo;
    QComboBox tarifa;
    QLabel titulo;
};

TEST_F(BindingTest, MovingShowsTheCurrentRow)
{
    // No move was made: the boxes already show the first row, GARCIA.
    EXPECT_EQ(cliente.text(), "GARCIA");
    EXPECT_EQ(descuento.text(), "5");
    EXPECT_TRUE(recargo.isChecked());
    EXPECT_EQ(tarifa.currentText(), "2");
    EXPECT_EQ(saldo.text(), "12,5"); // the user's decimal separator
    EXPECT_EQ(alta.text(), "31/01/2024");
    EXPECT_EQ(titulo.text(), "GARCIA");
    db::Recordset rs = control.recordset();
    rs.moveNext();
    EXPECT_EQ(cliente.text(), "LOPEZ");
    EXPECT_FALSE(recargo.isChecked());
    EXPECT_EQ(saldo.text(), "");
    EXPECT_EQ(alta.text(), "//");
    rs.moveNext();
    // Three moves from the first of three rows reach EOF, where every box is emptied.
    rs.moveNext(); // EOF: no current row, empty boxes
    EXPECT_EQ(cliente.text(), "");
    EXPECT_EQ(tarifa.currentIndex(), -1);
    // Emptying the boxes on a move is not typing, so nothing is dirty.
    EXPECT_FALSE(control.binding().isDirty());
}

TEST_F(BindingTest, TypedTextIsStoredWhenTheSetMoves)
{
    db::Recordset rs = control.recordset();
    telefonos.setText("999 888");
    descuento.setText("7");
    saldo.setText("1234,56");
    alta.setText("01/02/2025");
    recargo.setChecked(false);
    // Index 2 of the items "1", "2", "3" is "3", the value expected in TARIFA below.
    tarifa.setCurrentIndex(2);
    rs.moveNext();
    EXPECT_EQ(cliente.text(), "LOPEZ");
    EXPECT_EQ(stored("TELEFONOS", "GARCIA"), "999 888");
    EXPECT_EQ(stored("DESCUENTO", "GARCIA"), "7");
    EXPECT_EQ(stored("SALDO", "GARCIA"), "12345600");
    EXPECT_EQ(stored("ALTA", "GARCIA"), "2025-02-01");
    EXPECT_EQ(stored("RECARGO", "GARCIA"), "0");
    EXPECT_EQ(stored("TARIFA", "GARCIA"), "3");

    // Text the window writes into a box counts as typed, too.
    alta.setText("  /  /    ");
    telefonos.setText("");
    rs.movePrevious();
    EXPECT_EQ(database.scalar("SELECT ALTA IS NULL FROM CLIENTES WHERE CLIENTE = 'LOPEZ'").toInt(), 1);
    EXPECT_EQ(stored("TELEFONOS", "LOPEZ"), "");
}

TEST_F(BindingTest, NothingIsStoredTwiceOrAfterDiscarding)
{
    db::Recordset rs = control.recordset();
    // The window stores the row itself: Update takes the boxes.
    rs.edit();
    telefonos.setText("555");
    rs.update();
    EXPECT_EQ(stored("TELEFONOS", "GARCIA"), "555");
    EXPECT_FALSE(control.binding().isDirty());
    // Discarded typing (a Cancel button) is not stored on the move.
    telefonos.setText("NO");
    // Discard shows the row's stored value again, so the move after it stores nothing.
    control.binding().discard();
    EXPECT_EQ(telefonos.text(), "555");
    rs.moveNext();
    EXPECT_EQ(stored("TELEFONOS", "GARCIA"), "555");
}

TEST_F(BindingTest, AddNewEmptiesTheBoxesAndUpdateStoresThem)
{
    db::Recordset rs = control.recordset();
    rs.addNew();
    EXPECT_EQ(cliente.text(), "");
    EXPECT_FALSE(recargo.isChecked());
    cliente.setText("NUEVO");
    descuento.setText("3");
    recargo.setChecked(true);
    rs.update();
    EXPECT_EQ(stored("DESCUENTO", "NUEVO"), "3");
    // A checked box is stored as -1, the table's true.
    EXPECT_EQ(stored("RECARGO", "NUEVO"), "-1");
    // After Update the set stays on GARCIA, the row it was on before AddNew.
    EXPECT_EQ(cliente.text(), "GARCIA"); // the set stays on the row it was on
    rs.addNew();
    cliente.setText("CANCELADO");
    rs.cancelUpdate();
    EXPECT_EQ(cliente.text(), "GARCIA");
    // Three clients plus NUEVO; the cancelled CANCELADO row never reached the table.
    EXPECT_EQ(database.scalar("SELECT count(*) FROM CLIENTES").toInt(), 4);
}

TEST_F(BindingTest, AFailingStoreStopsTheMoveAndKeepsTheTyping)
{
    db::Recordset rs = control.recordset();
    descuento.setText("muchos");
    try {
        // "muchos" cannot go into the integer DESCUENTO, so storing on the move throws a
        // TypeMismatch error.
        rs.moveNext();
        ADD_FAILURE() << "the move should fail";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::TypeMismatch);
    }
    // The failed store stopped the move: the set is still on the first row and the typing is kept.
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(descuento.text(), "muchos");
    // Together, cancelUpdate and discard bring back the stored 5.
    rs.cancelUpdate();
    control.binding().discard();
    EXPECT_EQ(descuento.text(), "5");
}

TEST_F(BindingTest, ClosingTheWindowStoresOrReportsAndStaysOpen)
{
    QWidget window;
    control.binding().watchClose(&window);
    window.show();
    telefonos.setText("CIERRE");
    // Closing stores the typing first and lets the window close.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(stored("TELEFONOS", "GARCIA"), "CIERRE");

    window.show();
    descuento.setText("x");
    MessageScript script;
    // A failing store refuses the close, keeps the window up, and reports "Error:", the number and
    // the description in a box.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.lastPrompt().startsWith("Error:13 ")) << script.lastPrompt().toStdString();
}

TEST_F(BindingTest, RefreshDropsTheFilterAndTheBoxesFollow)
{
    // Filtered down to PEREZ alone, so the boxes show PEREZ.
    control.setRecordset(control.recordset().filtered(db::eq("CLIENTE", "PEREZ")));
    EXPECT_EQ(cliente.text(), "PEREZ");
    telefonos.setText("777");
    // The typing is stored into PEREZ before the table is read again, which brings back all three
    // rows with GARCIA first.
    control.refresh(); // re-reads the table; the typing went into PEREZ first
    EXPECT_EQ(stored("TELEFONOS", "PEREZ"), "777");
    EXPECT_EQ(control.recordset().recordCount(), 3);
    EXPECT_EQ(cliente.text(), "GARCIA");
}

TEST_F(BindingTest, AClosedDatabaseLeavesEmptyBoxes)
{
    db::Recordset rs = control.recordset();
    database.close();
    // With the connection closed, showing empties the boxes instead of failing.
    control.binding().show();
    EXPECT_EQ(cliente.text(), "");
    rs.close(); // listeners are told without touching the closed connection
    telefonos.setText("x");
    // A store after the set was closed does not throw.
    EXPECT_NO_THROW(control.binding().store());
}

TEST_F(BindingTest, DataBoundComboListsOneSetAndStoresIntoAnother)
{
    QComboBox box;
    BoundCombo combo(&box);
    db::Recordset tarifas = tariffs();
    // The combo shows NOMBRE and stores CODIGO.
    combo.setRowSource(tarifas, "NOMBRE", "CODIGO");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(box.itemText(0), "Mayorista");
    // The plain combo is unbound first, so TARIFA is bound to the BoundCombo only.
    control.binding().unbind(&tarifa);
    control.binding().bind(&combo, "TARIFA");
    EXPECT_EQ(box.currentText(), "Taller"); // GARCIA has tariff 2
    box.setCurrentIndex(box.findText("Normal"));
    // Choosing Normal makes the bound value its code "1", which the move then stores into GARCIA.
    EXPECT_EQ(combo.boundValue(), db::Value("1"));
    control.recordset().moveNext();
    EXPECT_EQ(stored("TARIFA", "GARCIA"), "1");
    EXPECT_EQ(box.currentText(), "Normal"); // LOPEZ has tariff 1

    database.execute("INSERT INTO TARIFAS VALUES ('4', 'Amigos')");
    // Requerying the row source refills the list: Amigos now sorts first, and the chosen Normal
    // stays chosen.
    tarifas.requery(); // the row source read again: the list follows
    EXPECT_EQ(box.itemText(0), "Amigos");
    EXPECT_EQ(box.currentText(), "Normal");
}

// Reading the combo's rows again is no choice: nothing is stored for it, even when the
// chosen item has gone from the list.
TEST_F(BindingTest, ReadingTheComboRowsAgainIsNoChoice)
{
    QComboBox box;
    BoundCombo combo(&box);
    int changes = 0;
    // Counts chosenChanged, the signal that marks a choice by the user.
    QObject::connect(&combo, &BoundCombo::chosenChanged, [&changes] { ++changes; });
    db::Recordset tarifas = tariffs();
    combo.setRowSource(tarifas, "NOMBRE", "CODIGO");
    control.binding().unbind(&tarifa);
    control.binding().bind(&combo, "TARIFA");
    EXPECT_EQ(box.currentText(), "Taller");
    // Binding showed Taller; that is not counted as a choice.
    changes = 0;

    tarifas.requery();
    EXPECT_EQ(box.currentText(), "Taller");
    database.execute("DELETE FROM TARIFAS WHERE CODIGO = '2'");
    tarifas.requery();
    // Code 2 has gone from the list, so nothing is chosen, yet no signal fires and the binding
    // stays clean.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(control.binding().isDirty());
    control.recordset().moveNext();
    // The move stores nothing for the combo, so GARCIA keeps tariff "2" though the list no longer
    // holds it.
    EXPECT_EQ(stored("TARIFA", "GARCIA"), "2");
    EXPECT_EQ(box.currentText(), "Normal");

    changes = 0;
    // A choice by the user fires the signal once and is stored on the next move: Mayorista's code
    // "3".
    box.setCurrentIndex(box.findText("Mayorista")); // LOPEZ's tariff chosen by the user
    EXPECT_EQ(changes, 1);
    control.recordset().moveNext();
    EXPECT_EQ(stored("TARIFA", "LOPEZ"), "3");
}

} // namespace
