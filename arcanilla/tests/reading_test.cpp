/*
 * Tests how a reading is built from files. It covers the names of card pictures and meaning files,
 * and assembleReading joining a spread's meaning files in position order into fenix.txt. It also
 * covers the CR LF rule for copied lines, the dated heading, writing the edited box text back to
 * fenix.txt in the 8-bit code page for printing, and converting line ends for the box.
 */
#include "arcanilla/reading.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/testing/files.h"

using namespace arcanilla;

namespace {

using testing_support::readFile;
using testing_support::writeFile;

} // namespace

TEST(Reading, FileNamesFollowSpreadValueAndPosition)
{
    EXPECT_EQ(cardPictureName(27), "27.bmp");
    // A name is the spread's letter, the card value, then the position as a letter from a, so
    // position 0 is a and 6 is g.
    EXPECT_EQ(meaningFileName(Spread::Herradura, 0, 27), "h27a.txt");
    EXPECT_EQ(meaningFileName(Spread::Herradura, 6, 1), "h1g.txt");
    EXPECT_EQ(meaningFileName(Spread::Deseo, 3, 44), "d44d.txt");
    const std::array<ValorCarta, 7> cartas{3, 27, 14, 40, 8, 11, 12};
    // Only the spread's own positions are used: Cruz takes the first five values, Deseo four and
    // Herradura all seven.
    EXPECT_EQ(meaningFilesOf(Spread::Cruz, cartas),
              QStringList({"c3a.txt", "c27b.txt", "c14c.txt", "c40d.txt", "c8e.txt"}));
    EXPECT_EQ(meaningFilesOf(Spread::Deseo, cartas).size(), 4);
    EXPECT_EQ(meaningFilesOf(Spread::Herradura, cartas).last(), "h12g.txt");
}

TEST(Reading, CruzDrawJoinsItsMeaningFilesInPositionOrder)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QStringList names{"c3a.txt", "c27b.txt", "c14c.txt", "c40d.txt", "c8e.txt"};
    for (const QString& name : names)
        writeFile(folder.filePath(name), name.toLatin1() + " uno\r\n" + name.toLatin1() + " dos\r\n");
    // Files of other positions and spreads that must not be taken.
    writeFile(folder.filePath("c3b.txt"), "no\r\n");
    // c3b.txt has the right value but position b; h3a.txt has the right value and position but
    // belongs to Herradura.
    writeFile(folder.filePath("h3a.txt"), "no\r\n");

    QString error;
    const std::array<ValorCarta, 7> cartas{3, 27, 14, 40, 8, 1, 2};
    // Writes fenix.txt in the folder and returns the same text, or returns nothing with the error
    // set.
    const auto content = assembleReading(dir.path(), Spread::Cruz, cartas, &error);
    ASSERT_TRUE(content) << error.toStdString();
    QByteArray expected;
    for (const QString& name : names)
        expected += name.toLatin1() + " uno\r\n" + name.toLatin1() + " dos\r\n";
    EXPECT_EQ(readFile(folder.filePath("fenix.txt")), expected);
    EXPECT_EQ(*content, QString::fromLatin1(expected));
}

TEST(Reading, EveryCopiedLineEndsWithCrLf)
{
    struct Case {
        const char* name;
        QByteArray in;
        QByteArray out;
    };
    // withCrLf turns CR, LF and CR LF into CR LF, adds one to an unended last line, keeps empty
    // lines and adds nothing to an empty input.
    const Case cases[] = {
        {"empty file adds nothing", "", ""},
        {"last line without line end", "uno\r\ndos", "uno\r\ndos\r\n"},
        {"lines ended by LF", "uno\ndos\n", "uno\r\ndos\r\n"},
        {"lines ended by CR", "uno\rdos\r", "uno\r\ndos\r\n"},
        {"empty lines kept", "uno\r\n\r\n\r\ndos\r\n", "uno\r\n\r\n\r\ndos\r\n"},
        {"a lone line end", "\r\n", "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withCrLf(c.in), c.out) << c.name;
}

TEST(Reading, EmptyAndUnendedMeaningFilesInAReading)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // Deseo uses four positions, d1a to d4d for values 1 to 4; the other three values are ignored.
    writeFile(folder.filePath("d1a.txt"), "");
    writeFile(folder.filePath("d2b.txt"), "sin final");
    writeFile(folder.filePath("d3c.txt"), "\xe1rbol\r\n"); // 8-bit code page
    writeFile(folder.filePath("d4d.txt"), "");
    QString error;
    const auto content = assembleReading(dir.path(), Spread::Deseo, {1, 2, 3, 4, 5, 6, 7}, &error);
    ASSERT_TRUE(content) << error.toStdString();
    // Empty files add nothing. The high byte is copied to fenix.txt unchanged, and the returned
    // text is that byte read through the code page.
    EXPECT_EQ(readFile(folder.filePath("fenix.txt")), QByteArray("sin final\r\n\xe1rbol\r\n"));
    EXPECT_EQ(*content, QString::fromUtf8("sin final\r\nárbol\r\n"));
}

TEST(Reading, AMissingMeaningFileStopsBeforeAnythingIsCopied)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The previous reading, which must survive the failed attempt.
    writeFile(folder.filePath("fenix.txt"), "lectura anterior\r\n");
    for (const char* name : {"h1a.txt", "h2b.txt", "h3c.txt", "h4d.txt", "h5e.txt", "h6f.txt"})
        writeFile(folder.filePath(name), "texto\r\n");
    QString error;
    // Herradura's seventh file, h7g.txt, is missing. The check comes before fenix.txt is written,
    // so the old content stays.
    EXPECT_FALSE(assembleReading(dir.path(), Spread::Herradura, {1, 2, 3, 4, 5, 6, 7}, &error));
    EXPECT_TRUE(error.contains("No se encontró el archivo")) << error.toStdString();
    EXPECT_TRUE(error.contains("h7g.txt")) << error.toStdString();
    EXPECT_EQ(readFile(folder.filePath("fenix.txt")), "lectura anterior\r\n");

    // Written by hand on another system: found without regard to case.
    writeFile(folder.filePath("H7G.TXT"), "fin");
    // "fin" has no line end and gets CR LF like any copied line.
    const auto content = assembleReading(dir.path(), Spread::Herradura, {1, 2, 3, 4, 5, 6, 7}, &error);
    ASSERT_TRUE(content) << error.toStdString();
    EXPECT_TRUE(content->endsWith("texto\r\nfin\r\n"));
}

TEST(Reading, HeadingCarriesTheSpanishLongDate)
{
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    // Builds "weekday, dd-month-yyyy" with the weekday and month names from the given locale,
    // ending in CR LF.
    EXPECT_EQ(readingHeading(QDate(2000, 2, 9), spanish),
              QString::fromUtf8("Consulta realizada el miércoles, 09-febrero-2000.\r\n"));
    EXPECT_EQ(readingHeading(QDate(2024, 12, 1), spanish),
              QString::fromUtf8("Consulta realizada el domingo, 01-diciembre-2024.\r\n"));

    // The names follow the user's language; with none set they are Spanish.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(readingHeading(QDate(2000, 2, 9), userLocale()),
              "Consulta realizada el Wednesday, 09-February-2000.\r\n");
    // With the C locale as default, userLocale comes back Spanish.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(userLocale().language(), QLocale::Spanish);
    QLocale::setDefault(before);
}

TEST(Reading, WorkFileForPrintHoldsTheBoxTextAndOneMoreLineEnd)
{
    QTemporaryDir dir;
    QString error;
    // The box ends with a line end: the file gets an empty last line.
    auto lines = writeWorkFileForPrint(dir.path(), QString::fromUtf8("Consulta\nl\u00ednea\n"), &error);
    ASSERT_TRUE(lines) << error.toStdString();
    EXPECT_EQ(*lines, QStringList({"Consulta", QString::fromUtf8("línea"), ""}));
    // The accented letter becomes a single byte in the code page.
    EXPECT_EQ(readFile(QDir(dir.path()).filePath("fenix.txt")), QByteArray("Consulta\r\nl\xednea\r\n\r\n"));

    // Text with no final line end gives one line and no empty last one; the file still gets CR LF,
    // as checked below.
    lines = writeWorkFileForPrint(dir.path(), "sin final", &error);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList({"sin final"}));

    // What the code page cannot hold is refused, and the file is left as it was.
    EXPECT_FALSE(writeWorkFileForPrint(dir.path(), QString::fromUtf8("estrella \u2605"), &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("\u2605"))) << error.toStdString();
    EXPECT_EQ(readFile(QDir(dir.path()).filePath("fenix.txt")), QByteArray("sin final\r\n"));
}

// CR LF, lone CR and lone LF all become LF for the box.
TEST(Reading, BoxTextUsesSingleLineEnds) { EXPECT_EQ(toBoxText("a\r\nb\rc\n"), "a\nb\nc\n"); }
