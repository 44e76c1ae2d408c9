/*
 * Tests the settings file: three CRLF-ended lines holding the quoted path, the check value and the
 * list index, written in a single-byte code page. It also covers how each line is parsed and
 * range-checked, the refusal of paths the code page cannot hold, the file's place in the data
 * folder, and the errors when the path is a directory.
 */
#include "platform/testing/temp_home.h"
#include "programador/configuracion.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "platform/testing/files.h"

namespace {

using testing_support::readFile;

using namespace programador;

TEST(Configuracion, IsWrittenAsThreeLinesEndedByCrLf)
{
    QString error;
    const auto bytes = formatConfiguracion({QStringLiteral("/home/ana/captura.bmp"), 1, 0}, &error);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, "\"/home/ana/captura.bmp\"\r\n1\r\n0\r\n");

    // The accented letter is written as one code-page byte, not as UTF-8.
    const auto accented = formatConfiguracion({QStringLiteral("/home/ana/año.bmp"), 0, 2}, &error);
    ASSERT_TRUE(accented.has_value());
    EXPECT_EQ(*accented, "\"/home/ana/a\xf1o.bmp\"\r\n0\r\n2\r\n");
}

TEST(Configuracion, APathOutsideTheCodePageIsRefusedNotWrittenWrong)
{
    testing_support::TempHome home("programador");
    const QString path = configPath();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("\"/tmp/a.bmp\"\r\n1\r\n0\r\n");
    old.close();

    // A character outside the code page fails the write with a message naming it, and the earlier
    // file stays byte for byte.
    const QString error = writeConfiguracion(path, {QStringLiteral("/home/иван/captura.bmp"), 1, 0});
    EXPECT_TRUE(error.contains(QStringLiteral("«и»"))) << error.toStdString();
    EXPECT_EQ(readFile(path), "\"/tmp/a.bmp\"\r\n1\r\n0\r\n");
}

TEST(Configuracion, ReadingFollowsTheLinesOfTheFile)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> ruta;
        std::optional<int> realizar;
        std::optional<int> tipo;
    };
    // Each line is judged on its own, and a bad value empties only its field. The check value
    // takes 0 to 2, quoted numbers count, text that is not a number reads 0, plain LF line ends
    // work, and lines past the third are ignored.
    const Case cases[] = {
        {"as written", "\"/home/ana/c.bmp\"\r\n1\r\n2\r\n", "/home/ana/c.bmp", 1, 2},
        {"unchecked", "\"/x.bmp\"\r\n0\r\n1\r\n", "/x.bmp", 0, 1},
        {"empty quoted path", "\"\"\r\n1\r\n0\r\n", "", 1, 0},
        {"one line only", "\"/solo.bmp\"\r\n", "/solo.bmp", std::nullopt, std::nullopt},
        {"no line end at the end", "\"/a.bmp\"\r\n0\r\n1", "/a.bmp", 0, 1},
        {"list index out of range", "\"/a.bmp\"\r\n1\r\n7\r\n", "/a.bmp", 1, std::nullopt},
        {"check value 2 (dimmed) taken", "\"/a.bmp\"\r\n2\r\n1\r\n", "/a.bmp", 2, 1},
        {"check value above 2 refused", "\"/a.bmp\"\r\n3\r\n1\r\n", "/a.bmp", std::nullopt, 1},
        {"negative index", "\"/a.bmp\"\r\n1\r\n\"-1\"\r\n", "/a.bmp", 1, std::nullopt},
        {"further lines ignored", "\"/a.bmp\"\r\n0\r\n2\r\nbasura\r\n1\r\n", "/a.bmp", 0, 2},
        {"not a number reads 0", "\"/a.bmp\"\r\nx\r\n\r\n", "/a.bmp", 0, 0},
        {"two characters lose both", "\"/a.bmp\"\r\n11\r\n\"2\"\r\n", "/a.bmp", 0, 2},
        {"unix line ends", "\"/a.bmp\"\n0\n2\n", "/a.bmp", 0, 2},
        {"code page text", "\"/home/ana/a\xf1o.bmp\"\r\n1\r\n0\r\n", QStringLiteral("/home/ana/año.bmp"), 1, 0},
        {"empty file", "", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfiguracionLeida read = parseConfiguracion(c.bytes);
        EXPECT_EQ(read.rutaFoto, c.ruta);
        EXPECT_EQ(read.realizarCaptura, c.realizar);
        EXPECT_EQ(read.tipoCaptura, c.tipo);
    }
}

TEST(Configuracion, LivesInTheDataFolderAndRoundTrips)
{
    testing_support::TempHome home("programador");
    const QString path = configPath();
    // The file name is fixed inside the data folder that TempHome redirects.
    EXPECT_EQ(path, home.file("Programamdor.cfg"));

    // Quotes inside the path survive a write followed by a read.
    ASSERT_TRUE(writeConfiguracion(path, {QStringLiteral("/tmp/\"raro\".bmp"), 0, 1}).isEmpty());
    QString error;
    const auto read = readConfiguracion(path, &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    EXPECT_EQ(read->rutaFoto, QStringLiteral("/tmp/\"raro\".bmp"));
    EXPECT_EQ(read->realizarCaptura, 0);
    EXPECT_EQ(read->tipoCaptura, 1);
    // Writing leaves no other file behind in the folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList({"Programamdor.cfg"}));
}

TEST(Configuracion, AFileThatCannotBeReadSaysWhy)
{
    testing_support::TempHome home("programador");
    // A directory in the file's place makes both reading and writing fail with an explanation.
    ASSERT_TRUE(QDir(home.path()).mkdir("Programamdor.cfg"));
    QString error;
    EXPECT_FALSE(readConfiguracion(configPath(), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writeConfiguracion(configPath(), {QStringLiteral("/a.bmp"), 1, 0}).isEmpty());
}

} // namespace
