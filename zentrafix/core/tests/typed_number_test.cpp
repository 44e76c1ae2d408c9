/*
 * Checks readNumber and readAmount against one table of typed texts. Under the Spanish default
 * settings, a dot followed by exactly three digits groups thousands, and any other dot is the
 * decimal separator. Both readers must agree on which texts are numbers. Blank text gives back the
 * caller's empty value. A second test switches the default locale to US English and restores it
 * afterwards.
 */
#include "zentrafix/core/typed_number.h"

#include "platform/runtime/currency.h"

#include <QLocale>
#include <gtest/gtest.h>

using zentrafix::readAmount;
using zentrafix::readNumber;

namespace {

// A read of nullopt means the text must be rejected as no number.
struct TypedCase {
    const char* typed;
    std::optional<double> read;
};

} // namespace

// Spanish settings (the tests' default): a dot followed by exactly three digits groups
// thousands, any other dot is the decimal separator the numeric keypad types.
TEST(TypedNumberTest, AKeypadDotIsTheDecimalSeparatorUnlessItGroupsThousands)
{
    // Worked cases: "1.234" reads 1234 because three digits follow the dot, while "1.2345" reads
    // 1.2345. "1.5,3" is rejected: its dot has a single digit after it, so it reads as a decimal
    // point, and a comma follows it as well.
    const TypedCase cases[] = {
        {"10.5", 10.5},          {"2.35", 2.35},        {"0.5", 0.5},
        {"-0.75", -0.75},        {"12.", 12},           {"1.2345", 1.2345},
        {"1.234", 1234},         {"1.234,5", 1234.5},   {"1.234.567", 1234567},
        {"10,5", 10.5},          {" 3.5 ", 3.5},        {"1.5,3", std::nullopt},
        {"1.2.3", std::nullopt}, {"abc", std::nullopt}, {"10.5a", std::nullopt},
        {".125", 0.125},         {"-.125", -0.125},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(readNumber(QString::fromUtf8(c.typed), -1), c.read);
        const std::optional<runtime::Currency> amount = readAmount(QString::fromUtf8(c.typed), runtime::Currency());
        // The amount must be present exactly when the plain number is; the values are then
        // compared as doubles.
        ASSERT_EQ(amount.has_value(), c.read.has_value());
        if (amount) {
            EXPECT_EQ(amount->toDouble(), *c.read);
        }
    }
    // Whitespace-only text counts as empty and returns the default given, here -1.
    EXPECT_EQ(readNumber("  ", -1), -1);
    // An empty text returns the given Currency unchanged, whatever its raw value.
    EXPECT_EQ(readAmount("", runtime::Currency::fromRaw(7)), runtime::Currency::fromRaw(7));
}

TEST(TypedNumberTest, SettingsWithoutADotGroupReadAsBefore)
{
    // The current default locale is saved so the closing line can put it back for later tests; the
    // checks are non-fatal EXPECTs, so that line always runs.
    const QLocale spanish;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // With US settings, the comma groups and the dot is the decimal point, as before.
    EXPECT_EQ(readNumber("1,234.5", 0), 1234.5);
    EXPECT_EQ(readNumber("10.5", 0), 10.5);
    EXPECT_EQ(readNumber("1.5,3", 0), std::nullopt);
    QLocale::setDefault(spanish);
}
