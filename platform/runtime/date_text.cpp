/*
 * Parses free-form date text in two passes. The first pass scans the trimmed text into numbers of
 * up to four digits and at most one month name. It skips separators, a weekday name that comes
 * before any number, and the Spanish fillers, and rejects any other character. The second pass
 * picks day, month and year from how many numbers there are, which ones look like years, and the
 * day-month-year order read from the locale's short date format. make() turns an impossible date
 * into nullopt. IsDate and CStr are thin wrappers over CDate and Format.
 */
#include "platform/runtime/date_text.h"

#include "platform/runtime/format_date.h"
#include "platform/runtime/spanish_names.h"

#include <vector>

namespace runtime {
namespace {

struct Number {
    int value = 0;
    int digits = 0;
    // A number counts as a year when written with three or four digits ("005" counts) or when it
    // is too large for a day.
    bool yearLike() const { return digits >= 3 || value > 31; }
};

enum class Order { DMY, MDY, YMD };

// The order comes from the positions of the first d, M and y in the short format: "yyyy-MM-dd"
// gives YMD, "M/d/yy" gives MDY, anything else DMY.
Order orderOf(const QLocale& locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    const auto d = f.indexOf(u'd'), m = f.indexOf(u'M'), y = f.indexOf(u'y');
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return Order::YMD;
    if (m >= 0 && d >= 0 && m < d)
        return Order::MDY;
    return Order::DMY;
}

int fullYear(const Number& y)
{
    if (y.digits > 2)
        return y.value;
    // Two-digit and one-digit years pivot at 30: "29" becomes 2029, "30" becomes 1930, "5" becomes
    // 2005.
    return y.value < 30 ? 2000 + y.value : 1900 + y.value;
}

bool isSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u' ' || c == u'\t'; }

std::optional<QDate> make(const Number& y, int month, int day)
{
    const QDate date(fullYear(y), month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> CDate(QStringView text, const QLocale& locale, const QDate& today)
{
    std::vector<Number> numbers;
    std::optional<int> namedMonth;
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (isSeparator(c)) {
            ++i;
        } else if (c.isDigit()) {
            Number n;
            while (i < s.size() && s[i].isDigit()) {
                // A run of five or more digits rejects the whole text, which also keeps value from
                // overflowing.
                if (++n.digits > 4)
                    return std::nullopt;
                n.value = n.value * 10 + s[i++].digitValue();
            }
            numbers.push_back(n);
        } else if (c.isLetter()) {
            const qsizetype start = i;
            while (i < s.size() && s[i].isLetter())
                ++i;
            const QStringView word = s.sliced(start, i - start);
            const bool spanishFiller = locale.language() == QLocale::Spanish
                && (word.compare(u"de", Qt::CaseInsensitive) == 0 || word.compare(u"del", Qt::CaseInsensitive) == 0);
            if (spanishFiller)
                continue;
            // A second month name fails this test and also the weekday test below, so it rejects
            // the text.
            if (const auto m = monthFromName(word, locale); m && !namedMonth) {
                namedMonth = m;
                if (i < s.size() && s[i] == u'.')
                    ++i; // "sept."
                continue;
            }
            // A weekday name is passed over only before any number and any month name.
            if (numbers.empty() && !namedMonth && weekdayFromName(word, locale))
                continue;
            return std::nullopt;
        } else {
            // Any other character, such as the ':' of a time of day, rejects the text.
            return std::nullopt;
        }
    }

    const Order order = orderOf(locale);
    // Today's year is given four digits, so fullYear keeps it as it is.
    const Number thisYear{today.year(), 4};
    if (namedMonth) {
        if (numbers.size() == 2) {
            // A number that looks like a year when the other does not decides the year. When both
            // or neither do, only YMD locales take the first as the year: "2000 mar 5" is 5 March
            // 2000.
            const bool firstIsYear = numbers[0].yearLike() && !numbers[1].yearLike();
            const bool secondIsYear = numbers[1].yearLike() && !numbers[0].yearLike();
            const bool yearFirst = firstIsYear || (!secondIsYear && order == Order::YMD);
            const Number& y = yearFirst ? numbers[0] : numbers[1];
            const Number& d = yearFirst ? numbers[1] : numbers[0];
            return make(y, *namedMonth, d.value);
        }
        // "marzo 2000" gives 1 March 2000; "5 marzo" gives 5 March of today's year.
        if (numbers.size() == 1)
            return numbers[0].yearLike() ? make(numbers[0], *namedMonth, 1)
                                         : make(thisYear, *namedMonth, numbers[0].value);
        return std::nullopt;
    }
    if (numbers.size() == 3) {
        const Number &a = numbers[0], &b = numbers[1], &c = numbers[2];
        // A year-like first number forces year-month-day in any locale, as in "2000/3/5".
        if (a.yearLike() || order == Order::YMD)
            return make(a, b.value, c.value);
        if (order == Order::MDY)
            return make(c, a.value, b.value);
        return make(c, b.value, a.value);
    }
    if (numbers.size() == 2) {
        const Number &a = numbers[0], &b = numbers[1];
        // "02/2000" gives 1 February 2000. "5/3" in a DMY locale gives 5 March of today's year.
        if (b.yearLike())
            return make(b, a.value, 1);
        if (a.yearLike())
            return make(a, b.value, 1);
        if (order == Order::DMY)
            return make(thisYear, b.value, a.value);
        return make(thisYear, a.value, b.value);
    }
    // Without a month name, zero numbers, one number, or four and more numbers are not a date.
    return std::nullopt;
}

bool IsDate(QStringView text, const QLocale& locale) { return CDate(text, locale).has_value(); }

QString CStr(const QDate& date, const QLocale& locale) { return Format(date, u"ddddd", locale); }

} // namespace runtime
