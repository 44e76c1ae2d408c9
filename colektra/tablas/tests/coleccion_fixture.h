/*
 * Gives each test a fresh program state. The constructor resets programa(), creates and opens an
 * empty collection database in the program folder, installs a default configuration and makes its
 * photo folder. The destructor resets programa() again, so nothing one test leaves reaches the
 * next. `home` and `script` are members, so they are built before the constructor body runs. The
 * helpers write rows straight through SQL, count rows, create photo files and read back the
 * prompts the scripted boxes received.
 */
#pragma once
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/programa.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/core/rutas.h"
#include "platform/db/database.h"
#include "platform/forms/messages.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace colektra_test {

// A program folder with an empty collection open as BaseDatos, a photo folder and
// scripted message boxes.
class ColeccionTest : public ::testing::Test {
protected:
    ColeccionTest()
    {
        colektra::programa().reiniciar();
        const QString ruta = colektra::RutaPrograma();
        colektra::crearBaseDatos(ruta + "colektra.dat", colektra::claveBaseDatos(), colektra::tablasColecciones(),
                                 true);
        EXPECT_TRUE(colektra::AbrirBaseDatos(colektra::programa().BaseDatos, ruta + "colektra.dat", false));
        colektra::programa().DatosConfiguracion = colektra::configuracionPorDefecto(ruta, QDate(2024, 3, 1));
        QDir().mkpath(fotos());
    }
    ~ColeccionTest() override { colektra::programa().reiniciar(); }

    db::Database& base() { return colektra::programa().BaseDatos; }
    QString fotos() const { return colektra::programa().DatosConfiguracion.CarpetaFotos; }

    void lookup(const QString& table, const QString& cod, const QString& name)
    {
        // Parameters are bound positionally: `cod` goes to COD and `name` goes to Nombre.
        base().execute("INSERT INTO " + table + " (COD, Nombre) VALUES (?, ?)", {cod, name});
    }
    // A card with its reference and the fields given (names and values in pairs).
    void card(const QString& table, const QString& ref, const QStringList& fields = {},
              const db::ValueList& values = {})
    {
        QString names = "Referencia";
        QString marks = "?";
        db::ValueList params{ref};
        // `fields` and `values` pair by index, so `values` needs at least as many entries as
        // `fields`. Values past that are ignored.
        for (int i = 0; i < fields.size(); ++i) {
            names += "," + fields[i];
            marks += ",?";
            params.push_back(values[size_t(i)]);
        }
        base().execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", params);
    }
    int count(const QString& table) { return base().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    QString photo(const QString& name)
    {
        // The name is appended to fotos() as it is, so a name such as "../x" reaches outside the
        // photo folder.
        const QString path = fotos() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // A few bytes are enough, since the tests only check whether the file exists.
        f.write("jpg");
        return path;
    }
    QStringList prompts() const { return script.prompts(); }

    testing_support::TempHome home{"colektra"};
    forms::MessageScript script;
};

} // namespace colektra_test
