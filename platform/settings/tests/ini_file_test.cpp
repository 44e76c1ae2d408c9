/*
 * Tests IniFile against byte strings and against files on disk. Reading looks up sections and keys
 * without regard to case, takes the first of a repeated key, and decodes UTF-8 or, failing that,
 * single-byte text. Changing rewrites only the lines it touches, ends every line with CRLF and
 * keeps the encoding and mark the bytes came in. Load and save go through the whole-file reader
 * and writer, so a failed save leaves the earlier file on disk.
 */
#include "platform/settings/ini_file.h"
#include "platform/settings/language.h"
#include "platform/testing/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using settings::IniFile;

TEST(IniFile, ReadsValuesAsTheOldPlatformDid)
{
    // One parse covers CRLF, LF and bare CR line ends, a key before any section, a repeated key,
    // padded values and a section name padded with blanks.
    const IniFile ini(QByteArray("; comentario\r\n"
                                 "Suelta=fuera de toda sección\r\n"
                                 "[BaseDatos]\r\n"
                                 "  clave =  a,b;c\\d=e  \r\n"
                                 "Clave=segunda\r\n"
                                 "Comillas=\" con blancos \"\n"
                                 "Vacia=\r"
                                 "[ Informacion Sistema ]\n"
                                 "Programa=\xe1rbol\n"));
    // An empty optional means the key is absent; an empty QString means the key is there with
    // nothing after '='.
    const struct {
        const char* section;
        const char* key;
        std::optional<QString> value;
    } cases[] = {
        {"BaseDatos", "Clave", QStringLiteral("a,b;c\\d=e")}, // the first of a repeated key, raw
        {"basedatos", "CLAVE", QStringLiteral("a,b;c\\d=e")}, // without regard to case
        {"BaseDatos", "Comillas", QStringLiteral(" con blancos ")},
        {"BaseDatos", "Vacia", QString()},
        {"BaseDatos", "Programa", std::nullopt},                      // in another section
        {"Informacion Sistema", "Programa", QStringLiteral("árbol")}, // Windows-1252
        {"", "Suelta", std::nullopt},
        {"Falta", "Clave", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.section << "/" << c.key;
    // The default is returned only because the key is missing.
    EXPECT_EQ(ini.value("Falta", "Clave", "por defecto"), "por defecto");
    // These bytes decode as UTF-8 and are read that way, while the lone \xe1 above falls back to
    // Windows-1252.
    EXPECT_EQ(IniFile(QByteArray("[A]\nB=\xc3\xa1rbol\n")).value("a", "b"), QStringLiteral("árbol")); // UTF-8
    EXPECT_EQ(IniFile(QByteArray("\xef\xbb\xbf[A]\nB=1\n")).value("A", "B"), "1");                    // with its mark
}

TEST(IniFile, ChangesKeepEveryOtherLineAndTheFileEncoding)
{
    // setValue replaces an existing line in place under the key's new spelling ("B=2" becomes
    // "b=20"), puts a new key after its section's last line (D after C) and appends a new section
    // at the end.
    IniFile ini(QByteArray("; nota\r\n[Uno]\r\nA=1\r\nB=2\r\n\r\n[Dos]\r\nC=3\r\n"));
    ini.setValue("uno", "b", "20");
    ini.setValue("Dos", "D", "4");
    ini.setValue("Tres", "E", "5");
    EXPECT_EQ(ini.bytes(),
              QByteArray("; nota\r\n[Uno]\r\nA=1\r\nb=20\r\n\r\n[Dos]\r\nC=3\r\nD=4\r\n[Tres]\r\nE=5\r\n"));
    EXPECT_TRUE(ini.remove("UNO", "a"));
    EXPECT_FALSE(ini.remove("Uno", "C")); // a key of another section
    EXPECT_FALSE(ini.remove("Cuatro", "A"));
    EXPECT_EQ(ini.bytes(), QByteArray("; nota\r\n[Uno]\r\nb=20\r\n\r\n[Dos]\r\nC=3\r\nD=4\r\n[Tres]\r\nE=5\r\n"));

    // A default IniFile writes single-byte text, so "año" takes three bytes.
    IniFile latin;
    latin.setValue("S", "K", QStringLiteral("año"));
    EXPECT_EQ(latin.bytes(), QByteArray("[S]\r\nK=a\xf1o\r\n"));
    QChar refused;
    latin.setValue("S", "K", QStringLiteral("Ωmega"));
    // With a character the encoding lacks, bytes yields nothing and names that character through
    // refused.
    EXPECT_FALSE(latin.bytes(&refused));
    EXPECT_EQ(refused, QChar(u'Ω'));

    // Text read as UTF-8 is written back as UTF-8, with CRLF even though it was read with LF.
    IniFile utf8(QByteArray("[S]\nK=\xc3\xb1\n"));
    utf8.setValue("S", "K", QStringLiteral("Ωmega"));
    EXPECT_EQ(utf8.bytes(), QByteArray("[S]\r\nK=\xce\xa9mega\r\n"));
    IniFile marked(QByteArray("\xef\xbb\xbf[S]\nK=1\n"));
    marked.setValue("S", "K", QStringLiteral("Ω"));
    EXPECT_EQ(marked.bytes(), QByteArray("\xef\xbb\xbf[S]\r\nK=\xce\xa9\r\n"));
}

TEST(IniFile, LoadsAndSavesThroughTheWholeFileWriter)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("prog.ini");
    IniFile ini;
    QString reason;
    // A missing file loads as an empty one.
    ASSERT_TRUE(ini.load(path, &reason)); // a missing file is an empty one
    ini.setValue("S", "K", "v");
    ASSERT_TRUE(ini.save(path, &reason)) << reason.toStdString();
    IniFile back;
    ASSERT_TRUE(back.load(path, &reason));
    EXPECT_EQ(back.value("S", "K"), "v");

    ASSERT_TRUE(QDir().mkdir(path + ".d"));
    EXPECT_FALSE(back.load(path + ".d", &reason));
    EXPECT_EQ(reason, "Es una carpeta");
    ini.setValue("S", "K", QStringLiteral("Ω"));
    // Ω cannot be written in the single-byte encoding, so save fails and the earlier file stays.
    EXPECT_FALSE(ini.save(path, &reason));
    EXPECT_EQ(reason, QStringLiteral("El archivo no puede guardar el carácter «Ω»"));
    EXPECT_EQ(testing_support::readFile(path), "[S]\r\nK=v\r\n");
}
