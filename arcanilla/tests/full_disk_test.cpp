/*
 * Runs two saves through the shared full-disk helper: the work file for printing, and a meaning
 * file unpacked from an archive. The helper gets the target path, the old content "anterior" and
 * the save itself. Each save returns its error text, or "escrito" when the work file was written.
 */
#include "archive_support.h"

#include "arcanilla/meaning_archive.h"
#include "arcanilla/reading.h"
#include "platform/testing/full_disk.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace arcanilla;

TEST(FullDisk, TheReadingAndTheMeaningFilesKeepTheOldFileAndSayWhy)
{
    QTemporaryDir dir;
    const QString archive = QDir(dir.path()).filePath("release.rar");
    // A zip archive under the release.rar name, holding the one meaning file h1a.txt that the
    // second save extracts.
    ASSERT_TRUE(writeArchive(archive, ArchiveFormat::Zip, {{"h1a.txt", "El pasado: el Mago.\r\n"}}));
    const struct {
        const char* file;
        std::function<QString(const QString& folder)> save;
    } saves[] = {
        {kWorkFile,
         [](const QString& folder) {
             QString error;
             return writeWorkFileForPrint(folder, QStringLiteral("Consulta de hoy"), &error) ? QStringLiteral("escrito")
                                                                                             : error;
         }},
        {"h1a.txt", [&](const QString& folder) { return extractMeaningArchive(archive, folder).error; }},
    };
    for (const auto& s : saves) {
        // A fresh folder for each save, so one save's files do not meet the other's.
        QTemporaryDir folder;
        testing_support::expectFullDiskKeepsFile(QDir(folder.path()).filePath(s.file), "anterior",
                                                 [&] { return s.save(folder.path()); });
    }
}
