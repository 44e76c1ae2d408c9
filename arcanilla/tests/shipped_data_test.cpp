/*
 * Checks the data files shipped with the program. Every meaning file for every spread, position
 * and card value must be present, end its lines with CR LF, fit the printed line width and decode
 * from code page 1252. Every card face and deck picture must load at the expected size. The build
 * must copy the data folder next to the program, and installShippedFiles must copy only the files
 * the program folder lacks.
 */
#include "arcanilla/card_draw.h"
#include "arcanilla/first_start.h"
#include "arcanilla/reading.h"
#include "platform/runtime/cp1252.h"
#include "platform/settings/text_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arcanilla;

namespace {

// SUITE_SOURCE_DIR is set at build time and points at the source tree.
QString shippedSource() { return QStringLiteral(SUITE_SOURCE_DIR "/arcanilla/data"); }

QStringList everyMeaningFile()
{
    // Sixteen positions over the three spreads times kCardValues values; the test below expects
    // 704 names.
    QStringList names;
    for (Spread spread : {Spread::Herradura, Spread::Cruz, Spread::Deseo})
        for (int card = 0; card < cardCount(spread); ++card)
            for (int value = 1; value <= kCardValues; ++value)
                names << meaningFileName(spread, card, value);
    return names;
}

} // namespace

TEST(ShippedData, EveryMeaningFileIsThereAndReadsWell)
{
    const QStringList names = everyMeaningFile();
    ASSERT_EQ(names.size(), 704);
    // A duplicate name would mean two spread, position and value triples share one file.
    ASSERT_EQ(QSet<QString>(names.begin(), names.end()).size(), 704);
    const QDir data(shippedSource());
    for (const QString& name : names) {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        // Lines ended by CR LF, short enough for the printed page, nothing lost to the code page.
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
        // withCrLf leaving the bytes unchanged shows there is no lone CR or LF.
        EXPECT_EQ(withCrLf(bytes), bytes) << name.toStdString();
        for (const QByteArrayView line : settings::splitLines(bytes))
            EXPECT_LE(line.size(), 60) << name.toStdString();
        const QString text = runtime::fromCp1252(bytes);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << name.toStdString();
    }
    // The texts speak of the card that lies there: reversed ones say so.
    QFile reversed(data.filePath("h28a.txt"));
    ASSERT_TRUE(reversed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        runtime::fromCp1252(reversed.readAll()).startsWith(QString::fromUtf8("El pasado: Los Enamorados, invertidos")));
}

TEST(ShippedData, EveryFaceAndDeckPictureIsThere)
{
    const QDir data(shippedSource());
    QStringList pictures{"carta.bmp", "carta2.bmp", "baraja2.bmp"};
    for (int value = 1; value <= kCardValues; ++value)
        pictures << cardPictureName(value);
    for (const QString& name : pictures) {
        ASSERT_GT(QFileInfo(data.filePath(name)).size(), 0) << name.toStdString();
        const QImage image = QImageReader(data.filePath(name)).read();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        // carta2.bmp and baraja2.bmp have sizes of their own; the card faces and carta.bmp are 81
        // by 153.
        if (name != "carta2.bmp" && name != "baraja2.bmp") {
            EXPECT_EQ(image.size(), QSize(81, 153)) << name.toStdString();
        }
    }
    // A reversed card is its upright face turned upside down.
    const QImage upright(data.filePath("5.bmp"));
    // 27 is 5 plus 22, the reversed value of card 5.
    const QImage reversed(data.filePath("27.bmp"));
    EXPECT_EQ(upright.transformed(QTransform().rotate(180)), reversed);
    // Keeps two different faces from being the same picture.
    EXPECT_NE(QImage(data.filePath("5.bmp")), QImage(data.filePath("6.bmp")));
}

TEST(ShippedData, BuildPutsItBesideTheProgram)
{
    const QDir beside(shippedFolder());
    // Only the counts are compared, not the names.
    EXPECT_EQ(beside.entryList(QDir::Files).size(), QDir(shippedSource()).entryList(QDir::Files).size());
}

TEST(ShippedData, InstallCopiesWhatIsMissingAndKeepsWhatIsThere)
{
    QTemporaryDir shipped;
    QTemporaryDir program;
    const QDir from(shipped.path());
    const QDir to(program.path());
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(from.filePath("1.bmp"), "cara");
    write(from.filePath("h1a.txt"), "nuevo");
    write(to.filePath("h1a.txt"), "editado por el usuario");

    QString error;
    // Only 1.bmp is missing. h1a.txt already exists and is not overwritten, and a clean run leaves
    // the error empty.
    EXPECT_EQ(installShippedFiles(shipped.path(), program.path(), &error), QStringList({"1.bmp"}));
    EXPECT_TRUE(error.isEmpty());
    QFile kept(to.filePath("h1a.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "editado por el usuario");

    // An installation that brings release.rar with check.ok hands both over once.
    write(from.filePath("release.rar"), "archivo");
    write(from.filePath("check.ok"), "");
    // Both come back in this order, and 1.bmp is not copied again.
    EXPECT_EQ(installShippedFiles(shipped.path(), program.path(), &error), QStringList({"release.rar", "check.ok"}));
    QFile::remove(to.filePath("check.ok")); // unpacked
    // With check.ok removed from the program folder, a further run brings neither file back.
    EXPECT_TRUE(installShippedFiles(shipped.path(), program.path(), &error).isEmpty());
    EXPECT_FALSE(to.exists("check.ok"));
}
