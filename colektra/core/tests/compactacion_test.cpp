/*
 * Tests the compaction of the program's data and print databases and the text shown when it fails.
 * The fixture installs the distributed files into `RutaPrograma` and opens `programa().BaseDatos`
 * shared on colektra.dat. Because it then opens the copy in the temporary home, the tests depend
 * on `RutaPrograma` naming that home. `CompactarDatos` returns the first failure, a separate error
 * when the database cannot be reopened, and the starting size of colektra.dat. Afterwards the
 * program's database is open shared again whenever the file is still there.
 */
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/compactacion.h"
#include "colektra/core/instalacion.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/testing/temp_home.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace colektra;

namespace {

// Shown alone when the file is in use. For any other failure except a full disk, it is followed by
// the error number and the reason.
const QString kEnRed = "Ocurrió un error al compactar. Si trabaja en red, asegúrese de que todos los usuarios han "
                       "abandonado el programa antes de volver a intentar la compactación de la base de datos.";

// The program folder as a first start leaves it, with the program's database open.
class CompactacionTest : public ::testing::Test {
protected:
    CompactacionTest()
    {
        programa().reiniciar();
        EXPECT_TRUE(instalarFicherosDistribuidos(RutaPrograma()));
        EXPECT_TRUE(AbrirBaseDatos(programa().BaseDatos, datos(), false));
    }
    ~CompactacionTest() override { programa().reiniciar(); }

    QString datos() const { return home.file("colektra.dat"); }

    testing_support::TempHome home{"colektra"};
};

} // namespace

// A full disk gets its own advice. FileInUse gets only the network text, without a number. Any
// other error gets the network text plus "Error número" with the number and the reason, each part
// separated by a blank line of \r\n.
TEST(TextoFalloCompactacion, SaysWhetherTheDiskIsFullOrAnotherUserHasTheFileAndKeepsTheReason)
{
    const struct {
        db::Error fallo;
        QString texto;
    } casos[] = {
        {db::Error(db::DiskFull, db::errorText(db::DiskFull)),
         "Ocurrió un error al compactar: no queda espacio suficiente en el disco. Libere espacio en el disco antes de "
         "volver a intentar la compactación de la base de datos.\r\n\r\nError número 3026: "
             + db::errorText(db::DiskFull)},
        {db::Error(db::FileInUse, db::errorText(db::FileInUse, "colektra.dat")), kEnRed},
        {db::Error(db::DatabaseDamaged, db::errorText(db::DatabaseDamaged, "colektra.prn")),
         kEnRed + "\r\n\r\nError número 3049: " + db::errorText(db::DatabaseDamaged, "colektra.prn")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textoFalloCompactacion(c.fallo), c.texto) << c.fallo.number();
}

TEST_F(CompactacionTest, CompactsBothFilesAndOpensTheDatabaseAgain)
{
    const qint64 antes = QFileInfo(datos()).size();
    const Compactacion hecha = CompactarDatos();
    EXPECT_FALSE(hecha.fallo) << hecha.fallo->message().toStdString();
    EXPECT_FALSE(hecha.sinBaseDatos);
    // The starting size reported is the size of colektra.dat before any work was done.
    EXPECT_EQ(hecha.tamanoInicial, antes);
    EXPECT_TRUE(programa().BaseDatos.isOpen());
    EXPECT_EQ(programa().BaseDatos.mode(), db::OpenMode::Shared);
}

TEST_F(CompactacionTest, AFailureKeepsTheFirstReasonAndTheDatabaseIsOpenedAgainWhateverHappened)
{
    {
        // A second handle on colektra.dat, alive for this whole block, makes the compaction fail
        // with FileInUse and the bare network text. The program's database is still reopened
        // afterwards.
        db::Database otro = db::Database::open(datos(), db::OpenMode::Shared, claveBaseDatos());
        const Compactacion hecha = CompactarDatos();
        ASSERT_TRUE(hecha.fallo);
        EXPECT_EQ(hecha.fallo->number(), db::FileInUse);
        EXPECT_EQ(textoFalloCompactacion(*hecha.fallo), kEnRed);
        EXPECT_FALSE(hecha.sinBaseDatos);
        EXPECT_TRUE(programa().BaseDatos.isOpen());
    }

    // The print database cannot be read: the data are compacted, the failure is told.
    programa().BaseDatos.close();
    ASSERT_TRUE(QFile::remove(home.file("colektra.prn")));
    {
        QFile roto(home.file("colektra.prn"));
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write(QByteArray(4096, 'x'));
    }
    ASSERT_TRUE(AbrirBaseDatos(programa().BaseDatos, datos(), false));
    Compactacion hecha = CompactarDatos();
    ASSERT_TRUE(hecha.fallo);
    // An unreadable print file is some other error than FileInUse, so its text carries the error
    // number.
    EXPECT_NE(hecha.fallo->number(), db::FileInUse);
    EXPECT_TRUE(textoFalloCompactacion(*hecha.fallo).startsWith(kEnRed + "\r\n\r\nError número "));
    EXPECT_TRUE(programa().BaseDatos.isOpen());

    // Without colektra.dat nothing can be opened again, and that is said.
    programa().BaseDatos.close();
    ASSERT_TRUE(QFile::remove(datos()));
    // With colektra.dat deleted, both the failure and the reopening error are set, and the
    // database stays closed.
    hecha = CompactarDatos();
    ASSERT_TRUE(hecha.sinBaseDatos);
    ASSERT_TRUE(hecha.fallo);
    EXPECT_FALSE(hecha.sinBaseDatos->description().isEmpty());
    EXPECT_FALSE(programa().BaseDatos.isOpen());
}
