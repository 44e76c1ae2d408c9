/*
 * Tests the six-line pivola.ini format: the default group in quotes, three numbers in quotes with
 * a leading sign space, and two Booleans between # signs. Each line ends in CR LF, with text in a
 * single-byte code page. The cases check how defaults and set values are formatted, the round trip
 * through parseSettings, and that a group name the code page cannot hold is refused. They also
 * check how short, long and malformed files parse, and how leadingWholeNumber rounds.
 */
#include "pivola/settings_file.h"

#include <gtest/gtest.h>

using namespace pivola;

TEST(SettingsFile, FirstStartWritesTheSixInitialLines)
{
    const auto bytes = formatSettings(SettingsValues{});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, QByteArray("\"\"\r\n\" 0\"\r\n\" 1\"\r\n\" 0\"\r\n#TRUE#\r\n#FALSE#\r\n"));

    SettingsValues v;
    // Inner quotes are written as they are, not doubled, and parsing still recovers them. This
    // fits a parser that drops only the first and last character of a line.
    v.defaultGroup = QStringLiteral("Juegos de \"mesa\" ñ");
    v.abandon = 1;
    v.reportErrors = 0;
    v.startMinimized = 1;
    v.individual = false;
    v.collective = true;
    const auto other = formatSettings(v);
    ASSERT_TRUE(other);
    EXPECT_EQ(*other, QByteArray("\"Juegos de \"mesa\" \xF1\"\r\n\" 1\"\r\n\" 0\"\r\n\" 1\"\r\n#FALSE#\r\n#TRUE#\r\n"));

    const SettingsLines back = parseSettings(*other);
    EXPECT_EQ(back.defaultGroup, v.defaultGroup);
    EXPECT_EQ(back.abandon, 1);
    EXPECT_EQ(back.reportErrors, 0);
    EXPECT_EQ(back.startMinimized, 1);
    EXPECT_EQ(back.individual, false);
    EXPECT_EQ(back.collective, true);
}

TEST(SettingsFile, AGroupNameOutsideTheCodePageIsRefused)
{
    SettingsValues v;
    v.defaultGroup = QStringLiteral("Ωmega");
    QString error;
    EXPECT_FALSE(formatSettings(v, &error));
    EXPECT_TRUE(error.contains("PIVOLA.INI"));
}

TEST(SettingsFile, ShortLongAndOddFiles)
{
    // A file with only three lines leaves the last three values unset or false.
    const SettingsLines three = parseSettings("\"Oficina\"\r\n\" 1\"\r\n\" 0\"\r\n");
    EXPECT_EQ(three.defaultGroup, QString("Oficina"));
    EXPECT_EQ(three.abandon, 1);
    EXPECT_EQ(three.reportErrors, 0);
    EXPECT_FALSE(three.startMinimized);
    EXPECT_FALSE(three.individual);
    EXPECT_FALSE(three.collective);

    // Lines after the sixth are ignored, and plain LF line ends are accepted as well as CR LF.
    const SettingsLines extra = parseSettings("\"a\"\n\" 0\"\n\" 1\"\n\" 0\"\n#FALSE#\n#FALSE#\nmás\n\"x\"");
    EXPECT_EQ(extra.defaultGroup, QString("a"));
    EXPECT_EQ(extra.individual, false);
    EXPECT_EQ(extra.collective, false);

    // Lines shorter than two characters read as empty; words that are no Boolean are unset.
    const SettingsLines odd = parseSettings("x\r\n\r\n\"abc\"\r\n\"2.5\"\r\n#quizá#\r\n#-1#\r\n");
    // Worked: "x" is too short, so the group is empty. The empty line gives 0, "abc" gives 0, and
    // "2.5" gives 2. #quizá# leaves individual unset, while #-1# reads as true.
    EXPECT_EQ(odd.defaultGroup, QString());
    EXPECT_EQ(odd.abandon, 0);
    EXPECT_EQ(odd.reportErrors, 0);
    EXPECT_EQ(odd.startMinimized, 2);
    EXPECT_FALSE(odd.individual);
    EXPECT_EQ(odd.collective, true);

    const SettingsLines empty = parseSettings("");
    EXPECT_FALSE(empty.defaultGroup);
    // A lone CR also ends a line, so the empty line between the two CRs moves " 1" to the third
    // line, reportErrors.
    EXPECT_EQ(parseSettings("\"x\"\r\r\" 1\"").defaultGroup, QString("x"));
    EXPECT_EQ(parseSettings("\"x\"\r\r\" 1\"").reportErrors, 1);
}

TEST(SettingsFile, LeadingWholeNumbers)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {{" 1", 1},  {"0", 0},   {"", 0},    {"abc", 0},  {"  7xyz", 7}, {"-1", -1},
                 {"0.5", 0}, {"1.5", 2}, {"2.5", 2}, {"1e1", 10}, {".9", 1}};
    // Worked: halves round to even (0.5 to 0, 1.5 to 2, 2.5 to 2), an exponent counts (1e1 is 10),
    // leading blanks are skipped, trailing text is ignored, and text with no number gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(leadingWholeNumber(c.text), c.value) << c.text;
}
