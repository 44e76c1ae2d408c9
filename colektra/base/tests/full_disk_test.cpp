/*
 * Checks that saving the configuration on a full disk keeps the earlier contents of colektra.cfg
 * and reports why. The lambda returns "guardado" on success and the error text otherwise, so the
 * full-disk helper can check both the outcome and the message.
 */
#include "colektra/base/fichero_configuracion.h"
#include "colektra/base/registro_configuracion.h"

#include "platform/testing/full_disk.h"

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
        return colektra::guardarConfiguracion(path, r, &error) ? QStringLiteral("guardado") : error;
    });
}
