/*
 * Builds a database whose first three card tables keep only their first two indexes. It then
 * checks that crearIndicesDeOrden, run twice, leaves each table with exactly the index names
 * tablasColecciones lists for it.
 */
#include "colektra/core/ajustes.h"
#include "colektra/core/esquema.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "platform/testing/temp_home.h"

#include <gtest/gtest.h>

using namespace colektra;

namespace {

// True when some index of t is on that single field alone; an index over several fields does not
// count.
bool esperadosIncluyen(const db::TableDef& t, const char* campo)
{
    for (const db::IndexDef& x : t.indexes)
        if (x.fields == QStringList{campo})
            return true;
    return false;
}

} // namespace

// Data made before the ordering indexes get them all, and only once.
TEST(CrearIndicesDeOrden, GivesOlderDataEveryIndexOfTheCardTables)
{
    testing_support::TempHome home{"colektra"};
    QList<db::TableDef> sinIndices = tablasColecciones();
    for (int i = 0; i < 3; ++i)
        sinIndices[i].indexes.resize(2); // Referencia and COD_Pais, as they were
    crearBaseDatos(home.file("colektra.dat"), claveBaseDatos(), sinIndices, false);
    db::Database base = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
    // A row is inserted first so that the indexes are added over existing data.
    base.execute("INSERT INTO Monedas (Referencia, ValorMercado) VALUES ('M1', 3)");

    crearIndicesDeOrden(base);
    // The second run must add nothing, since a duplicate would show as an extra name in the
    // comparison.
    crearIndicesDeOrden(base);
    const QList<db::TableDef> actuales = tablasColecciones();
    for (int i = 0; i < 3; ++i) {
        QStringList esperados, tiene;
        for (const db::IndexDef& x : actuales[i].indexes)
            esperados << x.name;
        for (const db::IndexDef& x : base.tableDef(actuales[i].name).indexes)
            tiene << x.name;
        // Both lists are sorted without regard to case, so neither the order nor the case of the
        // returned names matters.
        esperados.sort(Qt::CaseInsensitive);
        tiene.sort(Qt::CaseInsensitive);
        EXPECT_EQ(tiene, esperados);
    }
    EXPECT_TRUE(esperadosIncluyen(actuales[0], "ValorMercado"));
    EXPECT_FALSE(esperadosIncluyen(actuales[0], "Historia"));
}
