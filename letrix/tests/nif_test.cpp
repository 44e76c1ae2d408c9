/*
 * Checks nifFromDni against known DNI and NIF pairs, every remainder from 0 to 22, and negative
 * numbers.
 */
#include "letrix/nif.h"

#include <gtest/gtest.h>
#include <limits>

using letrix::nifFromDni;

TEST(Nif, KnownNumbersGetTheirLetter)
{
    const std::pair<qint32, const char*> cases[] = {
        {12345678, "12345678-Z"}, {87654321, "87654321-X"},     {11111111, "11111111-H"}, {22222222, "22222222-J"},
        {50000000, "50000000-R"}, {99999999, "99999999-R"},     {30287521, "30287521-V"}, {7777777, "7777777-M"},
        {1000000, "1000000-Y"},   {2147483647, "2147483647-M"},
    };
    for (const auto& [dni, nif] : cases)
        EXPECT_EQ(nifFromDni(dni), QString::fromLatin1(nif)) << dni;
}

TEST(Nif, EveryRemainderPicksItsLetterOfTheTable)
{
    const QString letters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    for (qint32 r = 0; r < 23; ++r) {
        EXPECT_EQ(nifFromDni(r), QString::number(r) + '-' + letters[r]);
        // Adding 23000 keeps the remainder, so the letter must depend on the remainder alone.
        EXPECT_EQ(nifFromDni(23 * 1000 + r), QString::number(23 * 1000 + r) + '-' + letters[r]);
    }
    EXPECT_EQ(nifFromDni(0), "0-T");
    EXPECT_EQ(nifFromDni(14), "14-Z");
    EXPECT_EQ(nifFromDni(22), "22-E");
    EXPECT_EQ(nifFromDni(23), "23-T");
}

TEST(Nif, NegativeNumbersGetALetterOnlyOnMultiplesOf23)
{
    EXPECT_EQ(nifFromDni(-23), "-23-T");
    // -46 / 23 is exactly -2, leaving a remainder of 0 and the letter T.
    EXPECT_EQ(nifFromDni(-46), "-46-T");
    EXPECT_EQ(nifFromDni(-5), "-5-");
    EXPECT_EQ(nifFromDni(-1), "-1-");
    // -2147483648 / 23 truncates to -93368854, leaving a remainder of -6, so no letter.
    EXPECT_EQ(nifFromDni(std::numeric_limits<qint32>::min()), "-2147483648-");
}
