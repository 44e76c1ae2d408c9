/*
 * Runs the agenda day file writer and the zentra.ini writer each against a fresh temporary folder,
 * and checks through the shared full-disk helper that a write failing for lack of space keeps the
 * earlier file, holding "anterior", and reports why.
 */
#include "zentrafix/agenda/agenda_day_file.h"
#include "zentrafix/frame/zentra_ini.h"

#include "platform/testing/full_disk.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(FullDisk, TheAgendaAndTheWindowPlaceKeepTheOldFileAndSayWhy)
{
    const struct {
        const char* file;
        std::function<QString(const QString&)> save;
    } saves[] = {
        {"05-03-01.ag",
         [](const QString& path) {
             return zentrafix::AgendaDayFile::write(path, {{"09:00", "Revisión"}});
         }},
        {"zentra.ini",
         [](const QString& path) {
             return zentrafix::writeZentraIni(path, {1350, 2100});
         }},
    };
    for (const auto& s : saves) {
        // Each pass gets its own QTemporaryDir, so the two files never share a folder.
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(s.file);
        testing_support::expectFullDiskKeepsFile(path, "anterior", [&] { return s.save(path); });
    }
}
