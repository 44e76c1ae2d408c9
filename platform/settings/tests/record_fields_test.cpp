/*
 * Tests the fixed-width record fields and the line helpers. RecordWriter puts each field at the
 * next offset, padding or cutting text to its width and running text bytes through an optional
 * transform, and RecordReader reads them back with the inverse transform. A refused character
 * stops the writer for good, and a read past the end gives zero and marks the record short.
 * textLines and crlfText split and join lines in a single-byte code page.
 */
#include "platform/settings/record_fields.h"
#include "platform/settings/text_lines.h"

#include <gtest/gtest.h>

using namespace settings;

namespace {

// plusOne and minusOne undo each other (wrapping past 255), so the bytes show which parts the
// writer transformed.
QByteArray plusOne(const QByteArray& bytes)
{
    QByteArray out = bytes;
    for (char& c : out)
        c = char(uchar(c) + 1);
    return out;
}

QByteArray minusOne(const QByteArray& bytes)
{
    QByteArray out = bytes;
    for (char& c : out)
        c = char(uchar(c) - 1);
    return out;
}

} // namespace

TEST(RecordFields, FieldsGoInTheirPlacesAndReadBack)
{
    RecordWriter w(plusOne);
    // Shorter text is padded with blanks to the width: "Año" in 5 is "Año  ".
    ASSERT_TRUE(w.text(QStringLiteral("Año"), 5));
    ASSERT_TRUE(w.text(QStringLiteral("cortado"), 3));
    ASSERT_TRUE(w.countedText(QStringLiteral("variable")));
    w.byte(7);
    w.int16(-2);
    w.int64(1663860);
    w.real(36526.5);
    EXPECT_EQ(w.bytes().left(8), plusOne(QByteArray("A\xf1o  cor")));
    // The counted text's two-byte little-endian count (8 for "variable") is not transformed.
    EXPECT_EQ(w.bytes().mid(8, 2), QByteArray("\x08\x00", 2));
    // 37 bytes: the counted text takes two for the count plus its eight characters.
    EXPECT_EQ(w.bytes().size(), 5 + 3 + 2 + 8 + 1 + 2 + 8 + 8);

    RecordReader r(w.bytes(), minusOne);
    EXPECT_EQ(r.text(5), QStringLiteral("Año  "));
    EXPECT_EQ(r.text(3), "cor");
    EXPECT_EQ(r.countedText(), "variable");
    EXPECT_EQ(r.byte(), 7);
    EXPECT_EQ(r.int16(), -2);
    EXPECT_EQ(r.int64(), 1663860);
    EXPECT_EQ(r.real(), 36526.5);
    EXPECT_FALSE(r.isShort());
    EXPECT_TRUE(r.rest().isEmpty());
}

TEST(RecordFields, TextTheCodePageLacksStopsTheRecord)
{
    RecordWriter w;
    ASSERT_TRUE(w.text("uno", 4));
    // Ω is not in the code page, so the field fails; the writer stays failed and keeps only "uno
    // ".
    EXPECT_FALSE(w.text(QStringLiteral("Ωmega"), 10));
    EXPECT_EQ(w.refused(), QChar(u'Ω'));
    EXPECT_FALSE(w.text("dos", 4));
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(w.bytes(), "uno ");

    // A character past the field's width is cut, not refused.
    RecordWriter cut;
    // "abcΩ" cut to 3 never reaches Ω, so the field succeeds.
    EXPECT_TRUE(cut.text(QStringLiteral("abcΩ"), 3));

    RecordWriter longText;
    // 70000 characters exceed what a two-byte count holds; the null refused character tells length
    // apart from encoding.
    EXPECT_FALSE(longText.countedText(QString(70000, QLatin1Char('x'))));
    EXPECT_TRUE(longText.refused().isNull());
}

TEST(RecordFields, BytesThatEndInsideAFieldMarkTheRecordShort)
{
    // The record holds 3 bytes: "ab" fits, the int16 finds one byte left, reads 0 and marks the
    // record short.
    RecordReader r(QByteArrayView("ab\x05", 3));
    EXPECT_EQ(r.text(2), "ab");
    EXPECT_FALSE(r.isShort());
    EXPECT_EQ(r.int16(), 0);
    EXPECT_TRUE(r.isShort());

    RecordReader partial(QByteArrayView("xy"));
    EXPECT_EQ(partial.text(4), "xy  ");
    EXPECT_EQ(partial.byte(), 0);
    EXPECT_TRUE(partial.isShort());
}

// CR, LF and CRLF each end a line; a final line without an end still counts, and a trailing end
// adds no empty line.
TEST(TextLines, EveryLineEndEndsALine)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\n", {"", ""}},
        {"a\r\rb", {"a", "", "b"}},
        {"\xf1", {QStringLiteral("ñ")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textLines(c.bytes), c.lines) << c.bytes.toStdString();
    // crlfText ends every line, the last too, with CRLF.
    EXPECT_EQ(crlfText({QStringLiteral("año"), ""}), QByteArray("a\xf1o\r\n\r\n"));
    QChar refused;
    EXPECT_FALSE(crlfText({QStringLiteral("Ω")}, &refused));
    EXPECT_EQ(refused, QChar(u'Ω'));
}
