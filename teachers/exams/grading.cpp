/*
 * Converts grades between the text stored in Grades.Grade, the text the marks windows show, the
 * points of a letter and the number used in averages. Number grades under "Num20" and "Num10" are
 * stored as ten times their value, so shownForm divides them back. Letters and percentages are
 * stored and shown as entered.
 */
#include "teachers/exams/grading.h"

#include "platform/runtime/regional_number.h"
#include "platform/runtime/val.h"
#include "platform/runtime/whole_number.h"

#include <array>

namespace teachers::exams {

namespace {
struct Letter {
    const char* text;
    double points;
};
// A+ and A share 4 points, so a letter can't be recovered from its points alone.
constexpr std::array<Letter, kLetterCount> kLetters{{{"A+", 4},
                                                     {"A", 4},
                                                     {"A-", 3.8},
                                                     {"B+", 3.4},
                                                     {"B", 3},
                                                     {"B-", 2.8},
                                                     {"C+", 2.4},
                                                     {"C", 2},
                                                     {"C-", 1.8},
                                                     {"D", 1},
                                                     {"E", 0}}};

bool isMarkCode(const QString& code) { return code == QLatin1String("Num20") || code == QLatin1String("Num10"); }
} // namespace

QString letterAt(int position)
{
    // Positions outside 0 to 10 give an empty string.
    if (position < 0 || position >= kLetterCount)
        return {};
    return QString::fromLatin1(kLetters[std::size_t(position)].text);
}

std::optional<double> letterPoints(const QString& letter)
{
    for (const Letter& l : kLetters)
        if (letter == QLatin1String(l.text))
            return l.points;
    return std::nullopt;
}

QString pointsText(double points) { return runtime::CStr(points, runtime::Precision::Single); }

QString storedForm(const QString& entered)
{
    const std::optional<double> value = runtime::CDbl(entered);
    if (!value)
        return entered;
    // Example: "15.5" gives 155. Text that is no number, such as "Abs.", stays as entered, and so
    // does a tenfold value CLng can't convert.
    const std::optional<qint32> tenfold = runtime::CLng(*value * 10);
    return tenfold ? QString::number(*tenfold) : entered;
}

ShownGrade shownForm(const QString& stored, const QString& code)
{
    if (isMarkCode(code)) {
        const std::optional<double> value = runtime::CDbl(stored);
        // Stored "155" shows as 15.5; text that is no number, such as "Abs.", stays.
        return {value ? runtime::CStr(*value / 10, runtime::Precision::Single) : stored, {}};
    }
    if (code == QLatin1String("US")) {
        const std::optional<double> points = letterPoints(stored);
        return {stored, points ? pointsText(*points) : QString()};
    }
    if (code == QLatin1String("%"))
        return {stored, {}};
    return {std::nullopt, {}};
}

std::optional<double> countedValue(const QString& code, const QString& shown, const QString& points)
{
    if (isMarkCode(code))
        return runtime::CDbl(shown);
    if (code == QLatin1String("US"))
        return runtime::CDbl(points);
    if (code == QLatin1String("%")) {
        QString bare = shown;
        // The check runs on a copy with '%' blanked, so "75%" passes as "75 "; Val then reads the
        // number from the shown text.
        bare.replace(QLatin1Char('%'), QLatin1Char(' '));
        if (!runtime::IsNumeric(bare))
            return std::nullopt;
        return runtime::Val(shown);
    }
    return std::nullopt;
}

QString statisticText(double value) { return runtime::CStr(value, runtime::Precision::Single); }

} // namespace teachers::exams
