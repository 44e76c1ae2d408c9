/*
 * Checks and converts the wizard's birth dates and compares pupil names. checkBirthDate tests the
 * length, then the month, then the day, then every character. It stops at the first failure and
 * returns the message and the characters to select. The two birth date converters work purely by
 * character position, and samePupil relies on displayName for one of its two comparisons.
 */
#include "teachers/classroom/pupil_card.h"

#include "platform/runtime/val.h"

namespace teachers::classroom {

BirthDateCheck checkBirthDate(const QString& typed)
{
    BirthDateCheck c;
    const int length = int(typed.size());
    // A wrong length puts the selection after the first 8 characters. "123" gives start 3 with
    // length 0, a caret at the end; "1234567890" gives start 8 with length 2, selecting the extra
    // characters.
    if (length != 8 && length != 0) {
        c = {false,
             true,
             QStringLiteral("Length for a birth date is 8 characters !"),
             QStringLiteral("Incorrect birth date"),
             std::min(8, length),
             std::max(0, length - 8)};
        return c;
    }
    // An empty date passes, since the field may be left blank.
    if (length == 0)
        return c;
    // The month and day are judged by Val before the digit test runs. So a non-digit among the
    // first four characters may be reported as a bad month or day.
    const double month = runtime::Val(QStringView(typed).left(2));
    if (month > 12 || month == 0)
        return {false,
                false,
                QStringLiteral("You entered an unsuitable month value !\nA month value ranges from 01 to 12"),
                QStringLiteral("Unsuitable month value"),
                0,
                2};
    const double day = runtime::Val(QStringView(typed).mid(2, 2));
    if (day > 31 || day == 0)
        return {false,
                false,
                QStringLiteral("You entered an unsuitable day value !\nA day value ranges from 01 to 31"),
                QStringLiteral("Unsuitable day value"),
                2,
                2};
    // The first character outside 0 to 9 is selected alone.
    for (int i = 0; i < length; ++i)
        if (typed[i] < QLatin1Char('0') || typed[i] > QLatin1Char('9'))
            return {false,
                    true,
                    QStringLiteral("For a birth date, you can't use any other character than:\n0 1 2 3 4 5 6 7 8 9"),
                    QStringLiteral("Rename"),
                    i,
                    1};
    return c;
}

QString birthDateShown(const QString& typed)
{
    if (typed.isEmpty())
        return {};
    // The date is cut by position: "12311999" becomes "12-31-1999".
    return typed.mid(0, 2) + QLatin1Char('-') + typed.mid(2, 2) + QLatin1Char('-') + typed.mid(4, 4);
}

QString birthDateTyped(const QString& shown)
{
    if (shown.isEmpty())
        return {};
    // This reverses birthDateShown by skipping the dashes at positions 2 and 5, so "12-31-1999"
    // becomes "12311999".
    return shown.mid(0, 2) + shown.mid(3, 2) + shown.mid(6, 4);
}

QString displayName(const QString& lastName, const QString& firstName)
{
    return lastName + QLatin1Char(' ') + firstName;
}

bool samePupil(const QString& last1, const QString& first1, const QString& last2, const QString& first2)
{
    const auto joined = [](const QString& last, const QString& first) {
        return last.trimmed().toLower() + first.trimmed().toLower();
    };
    const auto shown
        = [](const QString& last, const QString& first) { return displayName(last, first).trimmed().toLower(); };
    // Either comparison is enough. ("Ames Ann", "") and ("Ames", "Ann") join to "ames ann" and
    // "amesann", which differ, but both display as "ames ann", so they match.
    return joined(last1, first1) == joined(last2, first2) || shown(last1, first1) == shown(last2, first2);
}

} // namespace teachers::classroom
