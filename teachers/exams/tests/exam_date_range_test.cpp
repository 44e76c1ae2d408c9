/*
 * Checks ExamDateRange's start and end lists as a range is reset and narrowed from either end, and
 * which typed addresses openableWebAddress opens. Dates are texts with a trailing blank, compared
 * as given.
 */
#include "teachers/exams/exam_date_range.h"
#include "teachers/exams/pupil_web.h"

#include <gtest/gtest.h>

namespace teachers_test {
namespace {

using teachers::exams::ExamDateRange;

const QStringList kDates{"01-10-2000 ", "01-17-2000 ", "01-17-2000 ", "02-03-2000 "};

TEST(ExamDateRangeTest, ListsOfAFullRange)
{
    ExamDateRange r;
    r.reset(kDates);
    // The start list leaves out the earliest date and the end list the latest, each listing the
    // repeated 01-17 once; first and last are indices into the list.
    EXPECT_EQ(r.startItems(), QStringList({"01-17-2000 ", "02-03-2000 "}));
    EXPECT_EQ(r.endItems(), QStringList({"01-10-2000 ", "01-17-2000 "}));
    EXPECT_TRUE(r.listsEnabled());
    EXPECT_FALSE(r.narrowed());
    EXPECT_EQ(r.first(), 0);
    EXPECT_EQ(r.last(), 3);

    // An empty list, a single date, or one date repeated offers no range; last is then size - 1,
    // which is -1 for the empty list.
    const QStringList noRange[] = {{}, {"01-10-2000 "}, {"01-10-2000 ", "01-10-2000 "}};
    for (const QStringList& dates : noRange) {
        r.reset(dates);
        EXPECT_FALSE(r.listsEnabled()) << dates.size();
        EXPECT_EQ(r.last(), dates.size() - 1);
    }
}

TEST(ExamDateRangeTest, NarrowingFromBothEnds)
{
    ExamDateRange r;
    r.reset(kDates);
    // Picking the start gives the first index of that date. After the end is also picked (last
    // index 2), both lists hold one date and are disabled.
    r.pickStart("01-17-2000 ");
    EXPECT_EQ(r.first(), 1);
    EXPECT_EQ(r.endItems(), QStringList({"01-17-2000 "}));
    EXPECT_TRUE(r.listsEnabled());
    EXPECT_TRUE(r.narrowed());
    r.pickEnd("01-17-2000 ");
    EXPECT_EQ(r.last(), 2);
    EXPECT_EQ(r.startItems(), QStringList({"01-17-2000 "}));
    EXPECT_FALSE(r.listsEnabled());

    // Dates keep their list order across the year change, though "01-05-2001 " sorts before
    // "12-01-2000 " as text.
    r.reset({"12-01-2000 ", "12-20-2000 ", "01-05-2001 ", "01-09-2001 "});
    r.pickEnd("12-20-2000 ");
    EXPECT_EQ(r.first(), 0);
    EXPECT_EQ(r.last(), 1);
    EXPECT_EQ(r.startItems(), QStringList({"12-20-2000 "}));
    EXPECT_EQ(r.endItems(), QStringList({"12-01-2000 ", "12-20-2000 "}));
    EXPECT_TRUE(r.listsEnabled()) << "the end list still offers two dates";
    r.reset({"12-01-2000 ", "12-20-2000 ", "01-05-2001 ", "01-09-2001 "});
    r.pickStart("01-05-2001 ");
    EXPECT_EQ(r.first(), 2);
    EXPECT_EQ(r.last(), 3);
    EXPECT_EQ(r.endItems(), QStringList({"01-05-2001 "}));
}

TEST(PupilWebTest, OnlyWebAddressesOpen)
{
    using teachers::exams::openableWebAddress;
    const struct {
        const char* typed;
        const char* opened; // nullptr: refused
    } cases[] = {{"http://www.example.org/a", "http://www.example.org/a"},
                 {"https://example.org", "https://example.org"},
                 {"www.example.org", "http://www.example.org"},
                 {"www.example.org:8080/x", "http://www.example.org:8080/x"},
                 {"http://www.", nullptr},
                 {"", nullptr},
                 {"file:///etc/passwd", nullptr},
                 {"mailto:a@example.org", nullptr},
                 {"javascript:alert(1)", nullptr},
                 {"ftp://example.org", nullptr},
                 {"http://", nullptr}};
    // An accepted address must give exactly the expected URL text; a refused one must give no
    // value.
    for (const auto& c : cases) {
        const std::optional<QUrl> url = openableWebAddress(QString::fromLatin1(c.typed));
        if (c.opened)
            EXPECT_EQ(url.value_or(QUrl()).toString(), QString::fromLatin1(c.opened)) << c.typed;
        else
            EXPECT_FALSE(url.has_value()) << c.typed;
    }
}

} // namespace
} // namespace teachers_test
