/*
 * Tests the class mail helpers. It covers how gatherClassAddresses picks the first address and
 * builds the copies, the exact encoded mailto URLs for one pupil and for the whole class, and the
 * length at which the copies move to the clipboard. Each URL is compared in its encoded form.
 */
#include "teachers/classroom/class_mail.h"

#include <gtest/gtest.h>

using namespace teachers::classroom;

namespace {
const QString kSubject = QStringLiteral("subject=This%20is%20an%20email%20from%20one%20of%20your%20teachers");
QString encoded(const QUrl& url) { return QString::fromLatin1(url.toEncoded()); }
} // namespace

TEST(ClassMail, CopiesHoldEveryOtherAddressOnceTheLastFoundFirst)
{
    // "no address" and the repeated first address are dropped. The repeated b is kept, and each
    // copy ends with ';'.
    const ClassAddresses a
        = gatherClassAddresses({"a@x.org", "no address", "a@x.org", "b@x.org", "c@x.org", "b@x.org"});
    EXPECT_EQ(a.EmailPremier, QStringLiteral("a@x.org"));
    EXPECT_EQ(a.EmailCopies, QStringLiteral("b@x.org;c@x.org;b@x.org;"));
    // A list with no usable entry leaves the first address empty.
    EXPECT_EQ(gatherClassAddresses({"nobody"}).EmailPremier, QString());
}

TEST(ClassMail, UrlsAreExactAndEncoded)
{
    EXPECT_EQ(encoded(pupilMailUrl(QStringLiteral("ann@school.org"))), "mailto:ann@school.org?" + kSubject);
    // Characters that would end the address or start a header are encoded.
    EXPECT_EQ(encoded(pupilMailUrl(QStringLiteral("o'brien+x&cc=evil@school.org"))),
              "mailto:o%27brien%2Bx%26cc%3Devil@school.org?" + kSubject);
    const MailToAll all = mailToAll({QStringLiteral("ann@school.org"), QStringLiteral("cy@mail.org;bob@school.org;")});
    // The semicolons between copies become commas in the cc header, and the trailing one is
    // dropped.
    EXPECT_EQ(encoded(all.url), "mailto:ann@school.org?" + kSubject + "&cc=cy@mail.org,bob@school.org");
    EXPECT_TRUE(all.clipboard.isEmpty());
}

TEST(ClassMail, LongCopyListsGoToTheClipboard)
{
    const QString first = QStringLiteral("ann@school.org"); // 14 characters
    // Pads a copy list with leading x characters up to the requested length.
    const auto copies = [](int length) {
        QString text = QStringLiteral("b@s.org;");
        while (text.size() < length)
            text.prepend(QLatin1Char('x'));
        return text;
    };
    // 14 characters of first address plus 385 of copies make 399, which still fits in the URL. One
    // more character, 400 in total, sends the copies to the clipboard unchanged and leaves only
    // the subject in the URL.
    const MailToAll fits = mailToAll({first, copies(399 - 14)});
    EXPECT_TRUE(fits.clipboard.isEmpty());
    EXPECT_TRUE(encoded(fits.url).contains(QStringLiteral("&cc=")));

    const MailToAll tooLong = mailToAll({first, copies(400 - 14)});
    EXPECT_EQ(tooLong.clipboard, copies(400 - 14));
    EXPECT_EQ(encoded(tooLong.url), "mailto:ann@school.org?" + kSubject);
}
