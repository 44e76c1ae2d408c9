/*
 * Checks AgendaDayFile against files built byte by byte in the old layout. Decoding and
 * re-encoding must give the same bytes, and file names and typed dates must map to days within the
 * two-digit year window. A short or damaged file must give only its whole records, and a write
 * that fails must leave the file as it was. Files live in a QTemporaryDir, deleted when each test
 * ends.
 */
#include "zentrafix/agenda/agenda_day_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "platform/testing/files.h"

using namespace zentrafix;

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// A day file as the old program wrote it: two records of 405 bytes, hour then note, in
// Windows-1252, padded with blanks. Written out byte by byte.
QByteArray oldProgramFile()
{
    QByteArray bytes;
    // Record 1: "09:15", "Visita Sr. Núñez: lavadora" (ú = FA, ñ = F1)
    bytes += QByteArray("\x30\x39\x3A\x31\x35", 5);
    const char note1[]
        = "\x56\x69\x73\x69\x74\x61\x20\x53\x72\x2E\x20\x4E\xFA\xF1\x65\x7A\x3A\x20\x6C\x61\x76\x61\x64\x6F\x72\x61";
    // sizeof counts the terminating null, hence the minus one; the note is then padded with blanks
    // to 400 bytes.
    bytes += QByteArray(note1, sizeof note1 - 1);
    bytes += QByteArray(400 - int(sizeof note1 - 1), '\x20');
    // Record 2: "10:30", "Recoger TV" CR LF "Pagar 50 €" (€ = 80)
    bytes += QByteArray("\x31\x30\x3A\x33\x30", 5);
    const char note2[] = "\x52\x65\x63\x6F\x67\x65\x72\x20\x54\x56\x0D\x0A\x50\x61\x67\x61\x72\x20\x35\x30\x20\x80";
    bytes += QByteArray(note2, sizeof note2 - 1);
    bytes += QByteArray(400 - int(sizeof note2 - 1), '\x20');
    return bytes;
}

} // namespace

TEST(AgendaDayFile, ReadsAndWritesTheOldProgramsFilesByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("05-03-01.ag"));
    const QByteArray old = oldProgramFile();
    // Two records of 405 bytes.
    ASSERT_EQ(old.size(), 810);
    writeFile(path, old);

    const AgendaDayFile::Read read = AgendaDayFile::read(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.strayBytes, 0);
    const std::vector<AgendaRecord> expected = {
        {QStringLiteral("09:15"), QStringLiteral("Visita Sr. Núñez: lavadora")},
        {QStringLiteral("10:30"), QStringLiteral("Recoger TV\r\nPagar 50 €")},
    };
    EXPECT_EQ(read.records, expected);

    const QString copy = dir.filePath(QStringLiteral("copia.ag"));
    // Writing the decoded records to another file must give back the same bytes, padding and code
    // page included.
    ASSERT_EQ(AgendaDayFile::write(copy, read.records), QString());
    EXPECT_EQ(readFile(copy), old);
}

TEST(AgendaDayFile, NamesFilesByTheDay)
{
    EXPECT_EQ(AgendaDayFile::fileName(QDate(2001, 3, 5)), QStringLiteral("05-03-01.ag"));
    EXPECT_EQ(AgendaDayFile::fileName(QDate(1972, 11, 17)), QStringLiteral("17-11-72.ag"));
    // Two-digit years stand in the hundred years from 80 before today's year to 19 after.
    const QDate in2026(2026, 12, 14), in2030(2030, 1, 1);
    // With today in 2026 the window is 1946 to 2045; in 2030 it is 1950 to 2049.
    struct Case {
        QDate today;
        const char* name;
        QDate day;
    } cases[] = {
        {in2026, "05-03-01.ag", QDate(2001, 3, 5)},
        {in2026, "17-11-72.AG", QDate(1972, 11, 17)},
        {in2026, "31-12-45", QDate(2045, 12, 31)},
        {in2026, "01-01-46.ag", QDate(1946, 1, 1)},
        {in2026, "01-01-30.ag", QDate(2030, 1, 1)},
        {in2026, "29-02-00.ag", QDate(2000, 2, 29)},
        {in2030, "01-01-30.ag", QDate(2030, 1, 1)},
        {in2030, "31-12-49.ag", QDate(2049, 12, 31)},
        {in2030, "01-01-50.ag", QDate(1950, 1, 1)},
        {in2026, "29-02-01.ag", QDate()},
        {in2026, "5-3-01.ag", QDate()},
        {in2026, "agenda.ag", QDate()},
        {in2026, "05-03-01.ag.bak", QDate()},
    };
    // The rejected names: 2001 has no 29 February, single-digit fields do not match, and text
    // after the extension fails the anchored pattern.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AgendaDayFile::dayOfFileName(QString::fromLatin1(c.name), c.today).value_or(QDate()), c.day);
        // A name the program writes reads back as its day.
        if (c.day.isValid()) {
            EXPECT_EQ(AgendaDayFile::dayOfFileName(AgendaDayFile::fileName(c.day), c.today), c.day);
        }
    }
    EXPECT_EQ(AgendaDayFile::firstYear(in2030), 1950);
    EXPECT_EQ(AgendaDayFile::lastYear(in2030), 2049);
    EXPECT_EQ(AgendaDayFile::dayOfText(QStringLiteral("17/11/72"), in2026), QDate(1972, 11, 17));
    EXPECT_EQ(AgendaDayFile::dayOfText(QStringLiteral("1/1/30"), in2030), QDate(2030, 1, 1));
    EXPECT_EQ(AgendaDayFile::dayOfText(QStringLiteral("5/3/2001"), in2026), QDate(2001, 3, 5));
    // Blank fields do not match the digit pattern; 31 April is an impossible date.
    EXPECT_FALSE(AgendaDayFile::dayOfText(QStringLiteral("  /  /  ")));
    EXPECT_FALSE(AgendaDayFile::dayOfText(QStringLiteral("31/04/01")));
}

TEST(AgendaDayFile, AFileOfTheWrongSizeGivesItsWholeRecordsAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("05-03-01.ag"));
    // Four bytes after two whole records make 814 bytes.
    writeFile(path, oldProgramFile() + QByteArray("\x31\x31\x3A\x30", 4));
    const AgendaDayFile::Read read = AgendaDayFile::read(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.size, 814);
    EXPECT_EQ(read.strayBytes, 4);
    EXPECT_EQ(read.records.size(), 2u);

    // 100 bytes are less than one record: no records, all 100 stray, and still no error.
    writeFile(path, QByteArray(100, 'x'));
    const AgendaDayFile::Read shortFile = AgendaDayFile::read(path);
    EXPECT_TRUE(shortFile.records.empty());
    EXPECT_EQ(shortFile.strayBytes, 100);
}

TEST(AgendaDayFile, OpeningCreatesAnEmptyFileAndAWriteThatCannotBeMadeChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("06-03-01.ag"));
    // Reading without create must not create the file.
    EXPECT_TRUE(AgendaDayFile::read(path).records.empty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(AgendaDayFile::read(path, true).ok());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    writeFile(path, oldProgramFile());
    // The arrow cannot be written in Windows-1252, so the write must fail naming it and leave the
    // old file byte for byte.
    const QString error = AgendaDayFile::write(path, {{QStringLiteral("11:00"), QStringLiteral("Llamar → cliente")}});
    EXPECT_TRUE(error.contains(QStringLiteral("→")));
    EXPECT_EQ(readFile(path), oldProgramFile());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left behind

    // A folder that does not exist makes the write report an error.
    EXPECT_FALSE(AgendaDayFile::write(dir.filePath(QStringLiteral("no/existe/01-01-01.ag")), {}).isEmpty());
}

TEST(AgendaDayFile, FieldsAreCutAndPaddedToTheirSizes)
{
    // encode pads a short hour rather than reformatting it as formatHour would, cuts a
    // 450-character note to 400, and turns an empty record into 405 blanks.
    const std::optional<QByteArray> bytes
        = AgendaDayFile::encode({{QStringLiteral("9:5"), QString(450, u'n')}, {QString(), QString()}});
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 810);
    EXPECT_EQ(bytes->left(5), QByteArray("9:5  "));
    EXPECT_EQ(bytes->mid(5, 400), QByteArray(400, 'n'));
    EXPECT_EQ(bytes->mid(405), QByteArray(405, ' '));
}
