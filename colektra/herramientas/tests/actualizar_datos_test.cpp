/*
 * Checks that ActualizarDatos upgrades a data file built with the previous layout and keeps its
 * rows. It installs the distributed files in a temporary home, replaces the shipped data file with
 * one made from the current table definitions changed back to the old layout, and fills a few rows
 * in it. After the upgrade the file must be in the current layout, with the coin issue date
 * carried over as text, other values and lookups kept and the template's rows present.
 */
#include "colektra/core/actualizacion.h"
#include "colektra/core/ajustes.h"
#include "colektra/core/esquema.h"
#include "colektra/core/instalacion.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/runtime/date_text.h"
#include "platform/testing/temp_home.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace colektra;

// Data of the previous layout (the coins' issue kept as a date where the current layout
// has the text Emision) upgraded through the template the program ships.
TEST(ActualizarDatos, UpgradesDataOfThePreviousLayoutThroughTheShippedTemplate)
{
    programa().reiniciar();
    // Home is a temporary folder, so installing and upgrading touch no real data.
    testing_support::TempHome home{"colektra"};
    ASSERT_TRUE(instalarFicherosDistribuidos(RutaPrograma()));
    const QString datos = RutaPrograma() + "colektra.dat";
    // The shipped data file is removed so the old-layout one can take its name.
    ASSERT_TRUE(QFile::remove(datos));

    QList<db::TableDef> anteriores = tablasColecciones();
    // Only Monedas loses the text field: its Emision goes back to a date called FechaEmision.
    for (db::FieldDef& f : anteriores[0].fields)
        if (f.name == "Emision")
            f = db::FieldDef("FechaEmision", db::FieldType::Date);
    for (int i = 0; i < 3; ++i)
        anteriores[i].indexes.resize(2); // Referencia and COD_Pais only, as they were
    crearBaseDatos(datos, claveBaseDatos(), anteriores, true);
    {
        db::Database old = db::Database::open(datos, db::OpenMode::Shared, claveBaseDatos());
        // The freshly built file must be recognised as not current, or the upgrade would have
        // nothing to do.
        ASSERT_FALSE(tieneDisposicionActual(old));
        old.execute("INSERT INTO Monedas (Referencia, FechaEmision, Valor) VALUES ('M1', '2000-03-05', 2.5)");
        old.execute("INSERT INTO Monedas (Referencia) VALUES ('M2')");
        // Billetes still has a FechaEmision date in the current layout, so its value must come
        // through unchanged.
        old.execute("INSERT INTO Billetes (Referencia, FechaEmision) VALUES ('B1', '1975-12-01')");
        old.execute("INSERT INTO Paises (COD, Nombre) VALUES ('ES', 'España')");
    }

    std::optional<db::Error> error;
    // The error message is printed only if the upgrade fails.
    ASSERT_TRUE(ActualizarDatos(&error)) << error->message().toStdString();
    EXPECT_FALSE(error);
    // No .act file is left behind once the upgrade ends.
    EXPECT_FALSE(QFileInfo::exists(RutaPrograma() + "colektra.act"));
    db::Database nueva = db::Database::open(datos, db::OpenMode::Shared, claveBaseDatos());
    EXPECT_TRUE(tieneDisposicionActual(nueva));
    // The date becomes the text CStr writes for it, and the coin with no issue date stays null.
    EXPECT_EQ(nueva.scalar("SELECT Emision FROM Monedas WHERE Referencia = 'M1'").toString(),
              runtime::CStr(QDate(2000, 3, 5)));
    EXPECT_TRUE(nueva.scalar("SELECT Emision FROM Monedas WHERE Referencia = 'M2'").isNull());
    EXPECT_EQ(nueva.scalar("SELECT Valor FROM Monedas WHERE Referencia = 'M1'").toDouble(), 2.5);
    EXPECT_EQ(nueva.scalar("SELECT FechaEmision FROM Billetes").toDate(), QDate(1975, 12, 1));
    EXPECT_EQ(nueva.scalar("SELECT Nombre FROM Paises WHERE COD = 'ES'").toString(), "España");
    // Rows that were never inserted here, so they come from the shipped template.
    EXPECT_EQ(nueva.scalar("SELECT COUNT(*) FROM EstadosConservacion").toInt(), 3);
    nueva.close();
    // Resets the program's state for whatever runs next.
    programa().reiniciar();
}
