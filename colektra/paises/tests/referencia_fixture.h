/*
 * Fixture for the reference tests. The constructor resets the program state, creates colektra.dat
 * with the database key and the collection tables, and opens it non-exclusively into
 * programa().BaseDatos. The destructor resets the state again. rows() turns a query into one
 * string per row.
 */
#pragma once
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "colektra/paises/tests/actos_modales.h"
#include "platform/db/database.h"
#include "platform/forms/messages.h"
#include "platform/testing/temp_home.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace colektra_test {

// A program folder as a first start leaves it, with colektra.dat open as the program
// holds it, and scripted message boxes.
class ReferenciaTest : public ::testing::Test {
protected:
    ReferenciaTest()
    {
        // Resets first so that state left by an earlier test does not leak into this one.
        colektra::programa().reiniciar();
        colektra::crearBaseDatos(colektra::RutaPrograma() + "colektra.dat", colektra::claveBaseDatos(),
                                 colektra::tablasColecciones(), true);
        EXPECT_TRUE(
            colektra::AbrirBaseDatos(colektra::programa().BaseDatos, colektra::RutaPrograma() + "colektra.dat", false));
    }
    ~ReferenciaTest() override { colektra::programa().reiniciar(); }

    db::Database& base() { return colektra::programa().BaseDatos; }

    // Each row becomes its cells joined by '|', for example "ES|España".
    QStringList rows(const QString& sql)
    {
        QStringList out;
        db::Recordset rs = base().openRecordset(sql, db::RecordsetType::Snapshot);
        while (!rs.eof()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.value(i).toString();
            out << cells.join('|');
            rs.moveNext();
        }
        return out;
    }

    QStringList prompts() const { return script.prompts(); }

    // Members are built before the constructor body runs, so this folder exists before
    // RutaPrograma is used there.
    testing_support::TempHome home{"colektra"};
    forms::MessageScript script;
};

} // namespace colektra_test
