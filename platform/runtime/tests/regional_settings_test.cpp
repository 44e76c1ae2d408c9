/*
 * Checks that the C locale turns into Spanish of Spain, whose separators then format 1234.5 as
 * 1.234,5, while any other locale comes back unchanged.
 */
#include "platform/runtime/regional_settings.h"

#include "platform/runtime/format_number.h"

#include <gtest/gtest.h>

TEST(RegionalSettings, SpanishUnlessTheSystemNamesALocale)
{
    const QLocale fromC = runtime::regionalSettingsFor(QLocale::c());
    EXPECT_EQ(fromC.language(), QLocale::Spanish);
    EXPECT_EQ(fromC.territory(), QLocale::Spain);
    EXPECT_EQ(runtime::Format(1234.5, u"###,###.##", fromC), u"1.234,5");

    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(runtime::regionalSettingsFor(english), english);
}
