/*
 * Tests the Windows-1252 conversion both ways: each of the 256 single bytes survives a trip to
 * text and back, Spanish letters and the euro sign land on their code-page bytes, and text holding
 * a character outside the code page is refused.
 */
#include "platform/runtime/cp1252.h"

#include <gtest/gtest.h>

using runtime::fromCp1252;
using runtime::toCp1252;

TEST(Cp1252, RoundTripsEveryAssignedByte)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const auto back = toCp1252(fromCp1252(one));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, one) << b;
    }
}

TEST(Cp1252, SpanishTextAndEuroSign)
{
    const QString text = QStringLiteral("Año Núñez €5 ¿Qué?");
    const auto bytes = toCp1252(text);
    ASSERT_TRUE(bytes);
    // Positions count characters: index 1 is the ñ of "Año" and index 10 is the euro sign.
    EXPECT_EQ(bytes->at(1), char(0xF1));
    EXPECT_EQ(bytes->at(10), char(0x80));
    EXPECT_EQ(fromCp1252(*bytes), text);
}

TEST(Cp1252, RefusesWhatItCannotHold)
{
    QChar bad;
    EXPECT_FALSE(toCp1252(QStringLiteral("ok Ω"), &bad));
    EXPECT_EQ(bad, QChar(0x03A9));
    EXPECT_FALSE(runtime::fitsCp1252(QStringLiteral("日本")));
    EXPECT_TRUE(runtime::fitsCp1252(QStringLiteral("Œuvre — “quoted”")));
}
