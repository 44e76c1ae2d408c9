/*
 * Runs two writers while the test support makes the disk full: saving the configuration file and
 * compacting the program's database. Each test turns the outcome into one text, so a single
 * comparison checks both the result and the reason it gives. The compaction test also compares the
 * data file's bytes and the home folder's listing with those taken before.
 */
#include "colektra/core/base_datos.h"
#include "colektra/core/compactacion.h"
#include "colektra/core/fichero_configuracion.h"
#include "colektra/core/instalacion.h"
#include "colektra/core/programa.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/core/rutas.h"
#include "platform/db/error.h"
#include "platform/testing/files.h"
#include "platform/testing/full_disk.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FullDisk, TheConfigurationKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("colektra.cfg");
    testing_support::expectFullDiskKeepsFile(path, "anterior", [&] {
        QString error;
        const colektra::RegistroConfiguracion r = colektra::configuracionPorDefecto("/datos/", {2024, 3, 1});
        // The lambda gives "guardado" on success and otherwise the error that guardarConfiguracion
        // wrote, so the reason reaches the check.
        return colektra::guardarConfiguracion(path, r, &error) ? QStringLiteral("guardado") : error;
    });
}

// A compaction that cannot write its copy says that the disk is full, with the reason, not
// that someone else may be using the program; the data stay as they were, with nothing
// left beside them, and the program's database is open again.
TEST(FullDisk, TheCompactionSaysTheDiskIsFullAndKeepsTheData)
{
    colektra::programa().reiniciar();
    testing_support::TempHome home("colektra");
    ASSERT_TRUE(colektra::instalarFicherosDistribuidos(colektra::RutaPrograma()));
    const QString datos = home.file("colektra.dat");
    ASSERT_TRUE(colektra::AbrirBaseDatos(colektra::programa().BaseDatos, datos, false));
    const QByteArray antes = testing_support::readFile(datos);
    // Hidden is included so that hidden entries left beside the data also change the listing.
    const QStringList ficheros = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const QString dicho = testing_support::reportOnFullDisk([] {
        const colektra::Compactacion hecha = colektra::CompactarDatos();
        if (!hecha.fallo)
            return QStringLiteral("compactada");
        // The suffix appears only when the database is left closed, so matching the exact text
        // below also shows it was opened again.
        return colektra::textoFalloCompactacion(*hecha.fallo)
            + (colektra::programa().BaseDatos.isOpen() ? QString() : QStringLiteral(" (sin base de datos)"));
    });
    // The advice, a blank line, then the number and the description that db::errorText gives for
    // DiskFull.
    EXPECT_EQ(dicho,
              "Ocurrió un error al compactar: no queda espacio suficiente en el disco. Libere espacio en el disco "
              "antes de volver a intentar la compactación de la base de datos.\r\n\r\nError número 3026: "
                  + db::errorText(db::DiskFull));
    EXPECT_EQ(testing_support::readFile(datos), antes);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), ficheros);
    colektra::programa().reiniciar();
}
