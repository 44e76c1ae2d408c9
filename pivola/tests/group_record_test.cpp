/*
 * Tests the fixed-width group record: 1800 bytes made of a 40-byte group name followed by ten
 * 176-byte entries. Each entry is a 25-byte name, a 150-byte path and a one-byte minimised flag,
 * padded with blanks, with text in a single-byte code page. The cases compare encodeRecord with a
 * record built by hand and decode it back. They also check that the setters and encoding cut or
 * pad texts to their widths, and that a character outside the code page is refused and named in
 * the error.
 */
#include "pivola/group_record.h"
#include "pivola/tests/fixture.h"

#include <gtest/gtest.h>

using namespace pivola;
using pivola_test::makeGroup;

namespace {

// Writes text at an offset of a record filled with blanks, as the layout places it.
void put(QByteArray& record, int offset, const QByteArray& text) { record.replace(offset, text.size(), text); }

} // namespace

TEST(GroupRecord, LayoutMatchesAFixtureWrittenByteByByte)
{
    // Worked offsets: entry k starts at 40 + (k - 1) * 176, so entry 1 spans bytes 40-215. Entry
    // 10 starts at 40 + 9 * 176 = 1624, and its flag at 1624 + 175 = 1799 is the record's last
    // byte.
    QByteArray expected(kRecordSize, ' ');
    put(expected, 0, "Oficina");
    // entry 1: name 40-64, path 65-214, flag 215
    put(expected, 40, "Agenda");
    put(expected, 65, "/opt/agenda/agenda");
    expected[215] = 1;
    // entry 2 left unused: blanks and flag 0
    expected[40 + 176 + 175] = 0;
    // Unused entries keep blank text, but their flag byte must be 0 rather than a blank, so every
    // flag is set explicitly.
    for (int k = 3; k <= 9; ++k)
        expected[40 + (k - 1) * 176 + 175] = 0;
    // entry 10: name 1624-1648, path 1649-1798, flag 1799
    put(expected, 1624,
        "Ca\xF1"
        "a \x80");
    // Each literal is split right after a hex escape so the letter that follows is not read as
    // part of that escape.
    put(expected, 1649,
        "/usr/bin/ca\xF1"
        "a");
    expected[1799] = 0;

    const GrupoAplicaciones g
        = makeGroup("Oficina", {{1, "Agenda", "/opt/agenda/agenda", 1}, {10, "Caña €", "/usr/bin/caña"}});
    const auto bytes = encodeRecord(g);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 1800);
    EXPECT_EQ(*bytes, expected);

    // Decoding keeps fields at full width, so the comparisons pad with fitText or trim with
    // trimBlanks. decodeTrimmedName reads only the group name, already trimmed.
    const GrupoAplicaciones back = decodeRecord(expected);
    EXPECT_EQ(back.Nombre, fitText("Oficina", 40));
    EXPECT_EQ(back.Aplicaciones[0].Ruta, fitText("/opt/agenda/agenda", 150));
    EXPECT_EQ(back.Aplicaciones[0].Minimizado, 1);
    EXPECT_EQ(trimBlanks(back.Aplicaciones[9].Nombre), "Caña €");
    EXPECT_TRUE(back.Aplicaciones[1].unused());
    EXPECT_EQ(decodeTrimmedName(expected), "Oficina");
}

TEST(GroupRecord, TextsAreCutOrPaddedToTheirFieldWidths)
{
    // The setters cut longer text to the field width: 60 characters become 40 for the group, 30
    // become 25 for an entry name, and 200 become 150 for a path.
    const QString long60 = QString(60, QLatin1Char('g'));
    GrupoAplicaciones g;
    g.setNombre(long60);
    g.Aplicaciones[0].setNombre(QString(30, QLatin1Char('n')));
    g.Aplicaciones[0].setRuta(QString(200, QLatin1Char('r')));
    EXPECT_EQ(g.Nombre, QString(40, QLatin1Char('g')));
    EXPECT_EQ(g.Aplicaciones[0].Nombre, QString(25, QLatin1Char('n')));
    EXPECT_EQ(g.Aplicaciones[0].Ruta, QString(150, QLatin1Char('r')));

    // Encoding fits fields that were never assigned through the setters, too.
    g.Nombre = QStringLiteral("x");
    const auto bytes = encodeRecord(g);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->left(40), QByteArray("x") + QByteArray(39, ' '));
    EXPECT_EQ(bytes->size(), 1800);
}

TEST(GroupRecord, TrimRemovesBlanksOnlyAndTextOutsideTheCodePageIsRefused)
{
    EXPECT_EQ(trimBlanks("   Oficina  "), "Oficina");
    EXPECT_EQ(trimBlanks("\tOficina\t"), "\tOficina\t");
    EXPECT_EQ(trimBlanks("    "), "");

    QString error;
    // The error is expected to quote, between « and », the character that has no byte in the code
    // page.
    EXPECT_FALSE(encodeRecord(makeGroup("Ωmega"), &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("«Ω»"))) << error.toStdString();
    EXPECT_FALSE(encodeRecord(makeGroup("ok", {{3, "x", "/opt/日本"}}), &error).has_value());

    // Every byte value reads back to itself, the unassigned ones included.
    QByteArray all(kRecordSize, ' ');
    // Worked: byte value i goes into path column i % 150 of entry i / 150. Values 1-149 fill entry
    // 1's path, 150-255 start entry 2's, and value 0 is written as a blank. Decoding and then
    // encoding must give back the same 1800 bytes.
    for (int i = 0; i < 256; ++i)
        all[40 + 25 + i % 150 + (i / 150) * 176] = static_cast<char>(i == 0 ? ' ' : i);
    for (int k = 0; k < 10; ++k)
        all[40 + k * 176 + 175] = 0;
    const auto again = encodeRecord(decodeRecord(all));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, all);
}
