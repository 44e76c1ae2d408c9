/*
 * Passes the settings writer and the capture writer each to the full-disk helper, with "anterior"
 * as the content already at the path. Each run gets a fresh temporary folder, so neither save sees
 * the other's file.
 */
#include "programador/capture_file.h"
#include "programador/configuracion.h"
#include "programador/tests/fakes.h"

#include "platform/testing/full_disk.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(FullDisk, TheSettingsAndTheCaptureKeepTheOldFileAndSayWhy)
{
    programador::testing::FakeCapture capture;
    const struct {
        const char* file;
        std::function<QString(const QString&)> save;
    } saves[] = {
        {"Programamdor.cfg",
         [](const QString& path) {
             return programador::writeConfiguracion(path, {"/tmp/c.bmp", 1, 2});
         }},
        {"captura.bmp", [&](const QString& path) { return programador::saveCapture(capture, 1, path); }},
    };
    for (const auto& s : saves) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(s.file);
        testing_support::expectFullDiskKeepsFile(path, "anterior", [&] { return s.save(path); });
    }
}
