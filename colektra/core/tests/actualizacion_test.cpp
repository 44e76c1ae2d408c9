/*
 * Tests ActualizarDatos, which upgrades colektra.dat into the layout of the template colektra.act.
 * The fixture writes both databases under a temporary home with the program's key. The old data
 * has Monedas and Billetes. The template's Monedas has a text Emision where the data has a date,
 * and adds a field Nueva with a default. Each test runs the upgrade and checks either the upgraded
 * data or, on failure, the error number and that both files stay byte for byte as they were.
 */
#include "colektra/core/actualizacion.h"
#include "colektra/core/ajustes.h"
#include "colektra/core/programa.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/testing/temp_home.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace colektra;
using db::FieldDef;
using db::FieldType;

namespace {

class ActualizacionTest : public ::testing::Test {
protected:
    ActualizacionTest()
    {
        // The shared Programa is reset so that no open database or state from another test carries
        // over; the destructor does it again on the way out.
        programa().reiniciar();
        // The old data: coins kept their issue as a date.
        db::Database old = db::Database::create(home.file("colektra.dat"), claveBaseDatos());
        // FechaEmision sits second, where the template's Monedas has the text field Emision, so
        // the copy by position turns the date into text.
        old.createTable(table("Monedas",
                              {FieldDef("Referencia", FieldType::Text, 20), FieldDef("FechaEmision", FieldType::Date),
                               FieldDef("Valor", FieldType::Double)}));
        old.createTable(table(
            "Billetes", {FieldDef("Referencia", FieldType::Text, 20), FieldDef("FechaEmision", FieldType::Date)}));
        old.execute("INSERT INTO Monedas VALUES ('M1', '2000-03-05', 2.5)");
        // M2 leaves the issue and the value null: the test checks that a null stays null and that
        // the template's default fills Nueva.
        old.execute("INSERT INTO Monedas (Referencia) VALUES ('M2')");
        old.execute("INSERT INTO Billetes VALUES ('B1', '1975-12-01')");

        // The template: the same tables at the same places, a text issue and a further field.
        db::Database tpl = db::Database::create(home.file("colektra.act"), claveBaseDatos());
        FieldDef extra("Nueva", FieldType::Text, 10);
        extra.defaultValue = db::Value("def");
        tpl.createTable(table("Monedas",
                              {FieldDef("Referencia", FieldType::Text, 20), FieldDef("Emision", FieldType::Text, 30),
                               FieldDef("Valor", FieldType::Double), extra}));
        tpl.createTable(table(
            "Billetes", {FieldDef("Referencia", FieldType::Text, 20), FieldDef("FechaEmision", FieldType::Date)}));
        // A row the template already holds; the upgraded Monedas counts only M1 and M2, so
        // template rows are not carried over.
        tpl.execute("INSERT INTO Monedas (Referencia) VALUES ('vieja')");
    }
    ~ActualizacionTest() override { programa().reiniciar(); }

    static db::TableDef table(const char* name, QList<FieldDef> fields)
    {
        db::TableDef t;
        t.name = name;
        t.fields = std::move(fields);
        return t;
    }

    // Empty when the file cannot be opened; used to compare a file before and after a failed
    // upgrade.
    QByteArray bytes(const QString& name) const
    {
        QFile f(home.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testing_support::TempHome home{"colektra"};
};

} // namespace

TEST_F(ActualizacionTest, CopiesByPositionIntoTheTemplateWhichTakesThePlaceOfTheData)
{
    std::optional<db::Error> error;
    ASSERT_TRUE(ActualizarDatos(&error)) << error->message().toStdString();
    EXPECT_FALSE(error);
    // After success colektra.act no longer exists, because it is now colektra.dat; the date 5
    // March 2000 reads back as the text 05/03/2000.
    EXPECT_FALSE(QFileInfo::exists(home.file("colektra.act")));

    db::Database now = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
    EXPECT_EQ(now.scalar("SELECT count(*) FROM Monedas").toInt(), 2);
    EXPECT_EQ(now.scalar("SELECT Emision FROM Monedas WHERE Referencia = 'M1'").toString(), "05/03/2000");
    EXPECT_EQ(now.scalar("SELECT Valor FROM Monedas WHERE Referencia = 'M1'").toDouble(), 2.5);
    EXPECT_TRUE(now.scalar("SELECT Emision FROM Monedas WHERE Referencia = 'M2'").isNull());
    EXPECT_EQ(now.scalar("SELECT Nueva FROM Monedas WHERE Referencia = 'M2'").toString(), "def");
    EXPECT_EQ(now.scalar("SELECT FechaEmision FROM Billetes").toDate(), QDate(1975, 12, 1));
}

TEST_F(ActualizacionTest, DataHeldElsewhereIsLeftAsItWas)
{
    const QByteArray dat = bytes("colektra.dat");
    const QByteArray act = bytes("colektra.act");
    // A second open handle on the data makes the upgrade fail with FileInUse, and both files stay
    // as they were.
    db::Database other = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
    std::optional<db::Error> error;
    EXPECT_FALSE(ActualizarDatos(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), db::FileInUse);
    other.close();
    EXPECT_EQ(bytes("colektra.dat"), dat);
    EXPECT_EQ(bytes("colektra.act"), act);

    // A template whose tables do not line up with the data: nothing changes.
    {
        db::Database tpl = db::Database::open(home.file("colektra.act"), db::OpenMode::Shared, claveBaseDatos());
        // The inner block closes tpl before the upgrade runs again.
        tpl.dropTable("Billetes");
    }
    error.reset();
    EXPECT_FALSE(ActualizarDatos(&error));
    ASSERT_TRUE(error);
    // Only a non-zero number and some description are required here; the data stays and
    // colektra.act is still there.
    EXPECT_NE(error->number(), 0);
    EXPECT_FALSE(error->description().isEmpty());
    EXPECT_EQ(bytes("colektra.dat"), dat);
    EXPECT_TRUE(QFileInfo::exists(home.file("colektra.act")));
}

TEST_F(ActualizacionTest, TablesArePairedByNameWhateverTheirOrderInTheFile)
{
    const QList<FieldDef> campos
        = {FieldDef("Codigo", FieldType::Text, 10), FieldDef("Descripcion", FieldType::Text, 40)};
    {
        // Both databases gain two tables, created in different orders, and the template spells one
        // of them CECAS; the test expects each row to land in the table of the same name.
        db::Database old = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
        old.createTable(table("Cecas", campos));
        old.createTable(table("Proveedores", campos));
        old.execute("INSERT INTO Cecas VALUES ('FNMT', 'Fábrica Nacional')");
        old.execute("INSERT INTO Proveedores VALUES ('P1', 'Numismática Sol')");
        db::Database tpl = db::Database::open(home.file("colektra.act"), db::OpenMode::Shared, claveBaseDatos());
        tpl.createTable(table("Proveedores", campos));
        tpl.createTable(table("CECAS", campos));
    }
    std::optional<db::Error> error;
    ASSERT_TRUE(ActualizarDatos(&error)) << error->message().toStdString();

    db::Database now = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
    EXPECT_EQ(now.scalar("SELECT Codigo FROM Cecas").toString(), "FNMT");
    EXPECT_EQ(now.scalar("SELECT count(*) FROM Cecas").toInt(), 1);
    EXPECT_EQ(now.scalar("SELECT Codigo FROM Proveedores").toString(), "P1");
    EXPECT_EQ(now.scalar("SELECT count(*) FROM Proveedores").toInt(), 1);
    EXPECT_EQ(now.scalar("SELECT Referencia FROM Monedas WHERE Valor = 2.5").toString(), "M1");
}

TEST_F(ActualizacionTest, ATableTheTemplateLacksIsNamedAndNothingChanges)
{
    const QList<FieldDef> campos = {FieldDef("Codigo", FieldType::Text, 10)};
    {
        db::Database old = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
        // A table the data has and the template lacks makes the upgrade fail with TableNotFound,
        // naming it. Once that table is gone, a table only the template has comes out empty, its
        // "vieja" row dropped.
        old.createTable(table("Cecas", campos));
        old.execute("INSERT INTO Cecas VALUES ('X')");
        db::Database tpl = db::Database::open(home.file("colektra.act"), db::OpenMode::Shared, claveBaseDatos());
        tpl.createTable(table("Proveedores", campos));
        tpl.execute("INSERT INTO Proveedores VALUES ('vieja')");
    }
    const QByteArray dat = bytes("colektra.dat");
    const QByteArray act = bytes("colektra.act");
    std::optional<db::Error> error;
    EXPECT_FALSE(ActualizarDatos(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), db::TableNotFound);
    EXPECT_TRUE(error->description().contains("'Cecas'")) << error->description().toStdString();
    EXPECT_EQ(bytes("colektra.dat"), dat);
    EXPECT_EQ(bytes("colektra.act"), act);

    // A table only the template has is one the new version brings: it comes empty.
    {
        db::Database old = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
        old.dropTable("Cecas");
    }
    error.reset();
    ASSERT_TRUE(ActualizarDatos(&error)) << error->message().toStdString();
    db::Database now = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
    EXPECT_EQ(now.scalar("SELECT count(*) FROM Proveedores").toInt(), 0);
    EXPECT_EQ(now.scalar("SELECT count(*) FROM Monedas").toInt(), 2);
}

TEST_F(ActualizacionTest, AFieldTheTemplateHasNoPlaceForIsNamedWithItsTableAndNothingChanges)
{
    {
        db::Database old = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
        // Serie exists only in the old Billetes and holds a value, so the upgrade fails with
        // ItemNotFound naming the field and its table; the template is checked as well, still with
        // its "vieja" row and an empty Billetes.
        old.addField("Billetes", FieldDef("Serie", FieldType::Text, 10));
        old.execute("UPDATE Billetes SET Serie = 'A'");
    }
    const QByteArray dat = bytes("colektra.dat");
    std::optional<db::Error> error;
    EXPECT_FALSE(ActualizarDatos(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), db::ItemNotFound);
    EXPECT_TRUE(error->description().contains("'Serie'")) << error->description().toStdString();
    EXPECT_TRUE(error->description().contains("'Billetes'")) << error->description().toStdString();
    EXPECT_EQ(bytes("colektra.dat"), dat);
    {
        db::Database tpl = db::Database::open(home.file("colektra.act"), db::OpenMode::Shared, claveBaseDatos());
        EXPECT_EQ(tpl.scalar("SELECT Referencia FROM Monedas").toString(), "vieja");
        EXPECT_EQ(tpl.scalar("SELECT count(*) FROM Billetes").toInt(), 0);
    }

    // With no value in it the field holds nothing to copy, and the rest is upgraded.
    {
        db::Database old = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
        // Emptying Serie lets the upgrade succeed, with FechaEmision still copied.
        old.execute("UPDATE Billetes SET Serie = NULL");
    }
    error.reset();
    ASSERT_TRUE(ActualizarDatos(&error)) << error->message().toStdString();
    db::Database now = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
    EXPECT_EQ(now.scalar("SELECT FechaEmision FROM Billetes").toDate(), QDate(1975, 12, 1));
}
