/*
 * Checks birthdayMailUrl and isMailAddress. The first usable address becomes the mailto recipient
 * and the rest go into one comma-separated cc list. Texts that fail isMailAddress are dropped
 * instead of reaching the URL.
 */
#include "teachers/core/birthday_mail.h"

#include <gtest/gtest.h>

using namespace teachers;

namespace {
// The fixed subject as it appears, percent-encoded with blanks as %20, in the URL's query.
const QByteArray kSubject = "subject=This%20is%20an%20happy%20birthday%20email%20from%20one%20of%20your%20teachers";
}

TEST(BirthdayMail, FirstAddressIsTheRecipientTheOthersAreCopies)
{
    const QUrl url = birthdayMailUrl({"ann@school.org", "bob@school.org", "cy@mail.example.com"});
    EXPECT_EQ(QString::fromLatin1(url.toEncoded()),
              QString::fromLatin1("mailto:ann@school.org?" + kSubject + "&cc=bob@school.org,cy@mail.example.com"));
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
}

TEST(BirthdayMail, OneAddressHasNoCopies)
{
    // Empty strings are skipped, so the one real address becomes the recipient and the URL has no
    // cc part.
    EXPECT_EQ(birthdayMailUrl({"", "ann@school.org", ""}).toEncoded(), "mailto:ann@school.org?" + kSubject);
}

TEST(BirthdayMail, TextsThatAreNotAddressesAreLeftOut)
{
    const QUrl url = birthdayMailUrl({"not an address", "x@y.org?cc=all@school.org", " ann@school.org ",
                                      "bob@school.org\" -compose evil", "o'brien+tag@school.org"});
    // The blanks around ann's address are gone, and the ' and + of the last address reach the cc
    // list as %27 and %2B.
    EXPECT_EQ(QString::fromLatin1(url.toEncoded()),
              QString::fromLatin1("mailto:ann@school.org?" + kSubject + "&cc=o%27brien%2Btag@school.org"));
    EXPECT_TRUE(birthdayMailUrl({}).isEmpty());
    EXPECT_TRUE(birthdayMailUrl({"", "nobody"}).isEmpty());
}

TEST(BirthdayMail, WhatCountsAsAnAddress)
{
    for (const char* good : {"a@b", "ann.lee@school.org", "x_y-z@mail-1.example.com", "a&b@c.org"})
        EXPECT_TRUE(isMailAddress(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "@b.org", "a@", "a b@c.org", "a@b@c.org", "a@b..org", ".a@b.org", "a.@b.org",
                            "a@-b.org", "a@b.org;c@d.org", "a@b.org,c@d.org", "a@b.org?x=1", "<a@b.org>"})
        EXPECT_FALSE(isMailAddress(QString::fromLatin1(bad))) << bad;
}
