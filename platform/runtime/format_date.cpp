/*
 * Formats dates and times by a user pattern in two stages. tokenize splits the pattern into runs
 * of the letters d, m, y, h, n and s, ignoring case, and into literal pieces from backslash
 * escapes, double-quoted text and any other character. formatDateTime then writes each run
 * according to its letter and length. A run of one or two m letters means minutes only when
 * isMinute finds an hour before it or seconds after it; otherwise it is the month. The QDate
 * overload formats with midnight as the time.
 */
#include "platform/runtime/format_date.h"

#include "platform/runtime/spanish_names.h"

#include <vector>

namespace runtime {
namespace {

struct Token {
    QChar letter; // lower case: d m y h n s; null for a literal
    int count = 0;
    QString text;
};

std::vector<Token> tokenize(QStringView pattern)
{
    std::vector<Token> out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        if (c == u'\\') {
            // A trailing backslash with nothing after it is dropped.
            if (i + 1 < pattern.size())
                out.push_back({QChar(), 0, QString(pattern[++i])});
        } else if (c == u'"') {
            // An unclosed quote takes the rest of the pattern as literal text.
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out.push_back({QChar(), 0, pattern.sliced(i + 1, stop - i - 1).toString()});
            // i is left on the closing quote, or on the end, so the loop's increment steps past
            // it.
            i = stop;
        } else if (QStringView(u"dmyhns").contains(lower)) {
            int n = 1;
            // Repeated letters of the same kind form one run, whatever their case: "ddMM" is a dd
            // run then an mm run.
            while (i + 1 < pattern.size() && pattern[i + 1].toLower() == lower) {
                ++n;
                ++i;
            }
            out.push_back({lower, n, {}});
        } else {
            out.push_back({QChar(), 0, QString(c)});
        }
    }
    return out;
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
QString number(int v, bool padded) { return padded ? twoDigits(v) : QString::number(v); }

QString shortDate(const QDate& date, const QLocale& locale)
{
    // Spanish short dates are built by hand with a two-digit day and month, as in 05/03/2000.
    if (locale.language() == QLocale::Spanish)
        return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' + QString::number(date.year());
    return locale.toString(date, QLocale::ShortFormat);
}

// Whether the m-run at index i stands for minutes: after an hour, or before seconds, with
// only literals in between.
bool isMinute(const std::vector<Token>& tokens, std::size_t i)
{
    // Only the nearest letter run before counts: "h:mm" gives minutes, while in "hh dd mm" the d
    // run stops the search.
    for (std::size_t j = i; j-- > 0;)
        if (!tokens[j].letter.isNull()) {
            if (tokens[j].letter == u'h')
                return true;
            break;
        }
    // The nearest letter run after decides: "mm:ss" gives minutes.
    for (std::size_t j = i + 1; j < tokens.size(); ++j)
        if (!tokens[j].letter.isNull())
            return tokens[j].letter == u's';
    return false;
}

QString formatDateTime(const QDate& date, const QTime& time, QStringView pattern, const QLocale& locale)
{
    // An invalid date gives empty text, even for a pattern of time fields only.
    if (!date.isValid())
        return {};
    const auto tokens = tokenize(pattern);
    QString out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const char16_t letter = t.letter.unicode();
        if (t.letter.isNull()) {
            out += t.text;
        } else if (letter == 'd') {
            // d and dd give the day, ddd and dddd the weekday name, and five or more the short
            // date.
            if (t.count <= 2)
                out += number(date.day(), t.count == 2);
            else if (t.count <= 4)
                out += weekdayName(date.dayOfWeek(), t.count == 3 ? NameLength::Short : NameLength::Full, locale);
            else
                out += shortDate(date, locale);
        } else if (letter == 'm') {
            if (t.count <= 2 && isMinute(tokens, i))
                out += number(time.minute(), t.count == 2);
            else if (t.count <= 2)
                out += number(date.month(), t.count == 2);
            else
                out += monthName(date.month(), t.count == 3 ? NameLength::Short : NameLength::Full, locale);
        } else if (letter == 'y') {
            // y gives the day of the year, yy the year's last two digits (2000 gives "00"), and
            // three or more the full year.
            if (t.count == 1)
                out += QString::number(date.dayOfYear());
            else if (t.count == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.year());
        } else if (letter == 'h') {
            // Hours, minutes and seconds are padded to two digits from two letters on.
            out += number(time.hour(), t.count >= 2);
        } else if (letter == 'n') {
            out += number(time.minute(), t.count >= 2);
        } else if (letter == 's') {
            out += number(time.second(), t.count >= 2);
        }
    }
    return out;
}

} // namespace

QString Format(const QDateTime& moment, QStringView pattern, const QLocale& locale)
{
    return formatDateTime(moment.date(), moment.time(), pattern, locale);
}

QString Format(const QDate& date, QStringView pattern, const QLocale& locale)
{
    return formatDateTime(date, QTime(0, 0), pattern, locale);
}

} // namespace runtime
