/*
 * Tests the meaning-archive extraction and the first-start step, building archives with
 * writeArchive. The file-name check is table-driven. Extraction runs on zip, 7z and tar copies of
 * one mixed entry list and is checked for what lands in the folder and what stays out. Damaged,
 * non-archive and missing files must each report an incomplete extraction. The first-start step is
 * followed through missing, broken and good archives, with its check.ok marker and the messages it
 * shows.
 */
#include "archive_support.h"

#include "arcanilla/first_start.h"
#include "arcanilla/meaning_archive.h"
#include "platform/forms/messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/testing/files.h"

using namespace arcanilla;

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Meaning files, and entries that must never come out.
std::vector<ArchiveEntry> mixedEntries()
{
    // Twelve entries, of which exactly three are valid meaning files: h1a, C8E and d44d. The other
    // nine must be refused: a parent path, an absolute path, a file in a subfolder, the directory
    // itself, an unrelated name, value 45, position f for Cruz, a leading zero and a symlink.
    return {
        {"h1a.txt", "pasado\r\n"},
        {"C8E.TXT", "sintesis\r\n"},
        {"d44d.txt", "respuesta\r\n"},
        {"../h2a.txt", "fuera\r\n"},
        {"/tmp/h3a.txt", "absoluto\r\n"},
        {"sub/h4a.txt", "carpeta\r\n"},
        {"sub", "", false, true},
        {"notas.txt", "otra cosa\r\n"},
        {"h45a.txt", "valor imposible\r\n"},
        {"c1f.txt", "posicion imposible\r\n"},
        {"h01a.txt", "cero delante\r\n"},
        {"h5a.txt", "/etc/passwd", true},
    };
}

} // namespace

TEST(MeaningArchive, AcceptsOnlyMeaningFileNames)
{
    struct Case {
        const char* name;
        const char* accepted; // nullptr: refused
    };
    // Accepted names come back in lower case. Valid names have values 1..44 and positions within
    // the spread's card count (up to g for h, e for c, d for d), with no leading zero, no path
    // parts, no leading or trailing text, and not fenix.txt.
    const Case cases[] = {
        {"h1a.txt", "h1a.txt"},   {"h44g.txt", "h44g.txt"}, {"c27e.txt", "c27e.txt"}, {"d3d.txt", "d3d.txt"},
        {"H27A.TXT", "h27a.txt"}, {"h0a.txt", nullptr},     {"h45a.txt", nullptr},    {"h01a.txt", nullptr},
        {"h1h.txt", nullptr},     {"c1f.txt", nullptr},     {"d1e.txt", nullptr},     {"x1a.txt", nullptr},
        {"h1a.txt.sh", nullptr},  {"h1a", nullptr},         {"../h1a.txt", nullptr},  {"/h1a.txt", nullptr},
        {"a/h1a.txt", nullptr},   {"a\\h1a.txt", nullptr},  {"..", nullptr},          {"", nullptr},
        {"fenix.txt", nullptr},   {" h1a.txt", nullptr},
    };
    for (const Case& c : cases) {
        const auto name = meaningFileNameOf(QString::fromLatin1(c.name));
        if (c.accepted) {
            ASSERT_TRUE(name) << c.name;
            EXPECT_EQ(*name, QString::fromLatin1(c.accepted)) << c.name;
        } else {
            EXPECT_FALSE(name) << c.name;
        }
    }
}

TEST(MeaningArchive, ExtractsMeaningFilesOnlyFromAnyFormatItReads)
{
    for (ArchiveFormat format : {ArchiveFormat::Zip, ArchiveFormat::SevenZip, ArchiveFormat::Tar}) {
        SCOPED_TRACE(static_cast<int>(format));
        QTemporaryDir dir;
        const QDir root(dir.path());
        ASSERT_TRUE(root.mkpath("program/sub"));
        const QString folder = root.filePath("program");
        // The archive is named release.rar even when written as zip, 7z or tar, so the reader must
        // go by content rather than extension.
        const QString archive = root.filePath("release.rar");
        ASSERT_TRUE(writeArchive(archive, format, mixedEntries()));
        // A stale h1a.txt is placed first to check that extraction overwrites it.
        writeFile(QDir(folder).filePath("h1a.txt"), "viejo\r\n");

        const ExtractResult result = extractMeaningArchive(archive, folder);
        EXPECT_TRUE(result.complete) << result.error.toStdString();
        EXPECT_EQ(result.written, QStringList({"h1a.txt", "c8e.txt", "d44d.txt"}));
        // Nine refused entries, matching the invalid entries of mixedEntries.
        EXPECT_EQ(result.refused.size(), 9);

        EXPECT_EQ(readFile(QDir(folder).filePath("h1a.txt")), "pasado\r\n"); // overwritten
        EXPECT_EQ(readFile(QDir(folder).filePath("c8e.txt")), "sintesis\r\n");
        EXPECT_EQ(readFile(QDir(folder).filePath("d44d.txt")), "respuesta\r\n");
        // Nothing else came out, inside the folder or beside it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"c8e.txt", "d44d.txt", "h1a.txt"}));
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files, QDir::NoSort).size() == 3);
        // sub already exists because of mkpath, so sub/h4a.txt would land there if it were not
        // refused; the folder must stay empty.
        EXPECT_TRUE(QDir(QDir(folder).filePath("sub")).isEmpty());
        // Checks that ../h2a.txt did not land beside the folder and that /tmp/h3a.txt was not
        // written at its absolute path.
        EXPECT_FALSE(root.exists("h2a.txt"));
        EXPECT_FALSE(QFile::exists("/tmp/h3a.txt"));
    }
}

TEST(MeaningArchive, DamagedOrMissingArchivesAreNotComplete)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    const QString archive = root.filePath("release.rar");
    std::vector<ArchiveEntry> entries;
    // Writes 44 entries of 4000 bytes each; cutting the written file to half its bytes damages the
    // archive part way through.
    for (int v = 1; v <= 44; ++v)
        entries.push_back({"h" + std::to_string(v) + "a.txt", QByteArray(4000, 'x')});
    ASSERT_TRUE(writeArchive(archive, ArchiveFormat::Zip, entries));
    QByteArray bytes = readFile(archive);
    writeFile(archive, bytes.left(bytes.size() / 2));

    ExtractResult result = extractMeaningArchive(archive, dir.path());
    EXPECT_FALSE(result.complete);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(result.written.isEmpty()) << "the entries before the damage come out";
    // The entry cut short never appears, not even in part.
    const QStringList files = root.entryList(QDir::Files);
    // The folder must hold only the written entries plus release.rar; a partial file for the
    // broken entry would add one more.
    EXPECT_EQ(files.size(), result.written.size() + 1) << files.join(' ').toStdString(); // and release.rar
    for (const QString& name : result.written)
        EXPECT_EQ(readFile(root.filePath(name)).size(), 4000) << name.toStdString();

    // A file that is not an archive at all must also fail, with an error.
    writeFile(archive, "esto no es un archivo comprimido");
    result = extractMeaningArchive(archive, dir.path());
    EXPECT_FALSE(result.complete);
    EXPECT_FALSE(result.error.isEmpty());

    // A missing archive must fail with an error that names the file.
    result = extractMeaningArchive(root.filePath("no-existe.rar"), dir.path());
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(result.error.contains("no-existe.rar")) << result.error.toStdString();
}

TEST(FirstStart, UnpacksOnceAndRemovesTheMarkerOnlyAfterACompleteExtraction)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // script.shown() lists the message boxes raised by the step, and clear() empties that list
    // between phases.
    forms::MessageScript script;

    // No marker: nothing is shown and nothing unpacked.
    EXPECT_TRUE(runFirstStartStep(dir.path()));
    EXPECT_TRUE(script.shown().empty());

    // A damaged archive: the marker stays for the next start.
    writeFile(folder.filePath("check.ok"), "");
    writeFile(folder.filePath("release.rar"), "roto");
    EXPECT_FALSE(runFirstStartStep(dir.path()));
    // A broken archive gives two critical messages: first the unpack notice titled Arcanilla, then
    // the failure.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].prompt, unpackNotice());
    EXPECT_EQ(script.shown()[0].style, forms::vbCritical);
    EXPECT_EQ(script.shown()[0].title, "Arcanilla");
    EXPECT_EQ(script.shown()[1].style, forms::vbCritical);
    // The marker stays, so the next start tries again.
    EXPECT_TRUE(folder.exists("check.ok"));

    // No archive at all: the same.
    script.clear();
    QFile::remove(folder.filePath("release.rar"));
    EXPECT_FALSE(runFirstStartStep(dir.path()));
    EXPECT_TRUE(script.lastPrompt().contains("release.rar"));
    EXPECT_TRUE(folder.exists("check.ok"));

    // A good one: unpacked, marker gone.
    script.clear();
    ASSERT_TRUE(writeArchive(folder.filePath("release.rar"), ArchiveFormat::Zip,
                             {{"h1a.txt", "uno\r\n"}, {"c2b.txt", "dos\r\n"}}));
    // A good archive shows only the notice, and the marker is removed after the complete
    // extraction.
    EXPECT_TRUE(runFirstStartStep(dir.path()));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(readFile(folder.filePath("c2b.txt")), "dos\r\n");
    EXPECT_FALSE(folder.exists("check.ok"));

    // The next start shows nothing and unpacks nothing.
    script.clear();
    // c2b.txt is removed so that a second unpack would show by recreating it.
    QFile::remove(folder.filePath("c2b.txt"));
    EXPECT_TRUE(runFirstStartStep(dir.path()));
    EXPECT_TRUE(script.shown().empty());
    EXPECT_FALSE(folder.exists("c2b.txt"));
}

TEST(FirstStart, TheNoticeHasItsFiveLines)
{
    // The notice is split on CR LF and each line is compared exactly, spaces included.
    const QStringList lines = unpackNotice().split("\r\n");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], " Ahora se descompactaran los ficheros ");
    EXPECT_EQ(lines[1], QString::fromUtf8(" de texto para la versión 1.9 Release "));
    EXPECT_EQ(lines[2], QString::fromUtf8("  Esta acción  sólo ocurrirá una vez  "));
    EXPECT_EQ(lines[3], "   y equivale a hacer desde el DOS:   ");
    EXPECT_EQ(lines[4], "     unrar x -y -o+ release.rar       ");
}

TEST(FirstStart, RefusedEntriesAreReportedAndTheRestStillLands)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    writeFile(folder.filePath("check.ok"), "");
    ASSERT_TRUE(writeArchive(folder.filePath("release.rar"), ArchiveFormat::Zip, mixedEntries()));
    forms::MessageScript script;
    // Refused entries do not make the step fail: it returns true, removes the marker, and adds an
    // exclamation message counting the nine refused entries.
    EXPECT_TRUE(runFirstStartStep(dir.path()));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].style, forms::vbExclamation);
    EXPECT_TRUE(script.shown()[1].prompt.contains("9 entrada")) << script.shown()[1].prompt.toStdString();
    EXPECT_TRUE(folder.exists("h1a.txt"));
    EXPECT_FALSE(folder.exists("check.ok"));
}
