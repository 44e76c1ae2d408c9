/*
 * Computes the average, best and worst grade of the shown rows, weighting each counted value by
 * its row's coefficient. Rows whose grade does not count under the code are skipped. Under "US",
 * best and worst are letters; otherwise they are number texts, with "%" appended under "%".
 */
#include "teachers/exams/grade_statistics.h"

#include "teachers/exams/grading.h"

#include <optional>

namespace teachers::exams {

namespace {

GradeStatistics notAvailable()
{
    return {false, QString::fromLatin1(kNotAvailable), QStringLiteral("none"), QStringLiteral("none")};
}

bool onlyAbsences(const std::vector<ShownRow>& rows)
{
    for (const ShownRow& r : rows)
        if (r.grade != QLatin1String(kAbsent) && r.grade != QLatin1String(kNewPupil))
            return false;
    return true;
}

} // namespace

GradeStatistics gradeStatistics(const QString& code, const std::vector<ShownRow>& rows)
{
    // An empty list also counts as only absences.
    if (onlyAbsences(rows))
        return notAvailable();
    const bool letters = code == QLatin1String("US");
    const bool percent = code == QLatin1String("%");
    double sum = 0;
    double weights = 0;
    int counted = 0;
    double best = 0;
    double worst = 1000;
    QString bestLetter;
    QString worstLetter;
    bool anyA = false;
    for (const ShownRow& r : rows) {
        if (letters && r.grade == QLatin1String("A"))
            anyA = true;
        const std::optional<double> value = countedValue(code, r.grade, r.points);
        if (!value)
            continue;
        ++counted;
        sum += *value * r.coefficient;
        weights += r.coefficient;
        if (letters) {
            // A+ and A are both 4 points, so an equal value takes the later letter unless A+
            // already holds best: rows A then A+ give A+, and A+ then A keep A+.
            if (*value > best || (*value == best && bestLetter != QLatin1String("A+"))) {
                best = *value;
                bestLetter = r.grade;
            }
        } else if (*value >= best) {
            best = *value;
        }
        // With <= the last of equal lowest values wins.
        if (*value <= worst) {
            worst = *value;
            worstLetter = r.grade;
        }
    }
    if (counted == 0 || weights == 0)
        return notAvailable();
    GradeStatistics out;
    out.available = true;
    out.average = statisticText(sum / weights);
    if (letters) {
        // When every counted letter has 4 points and the last one is A+, worst would read A+
        // although an A was given, so it shows A.
        if (worstLetter == QLatin1String("A+") && anyA)
            worstLetter = QStringLiteral("A");
        out.best = bestLetter;
        out.worst = worstLetter;
    } else {
        out.best = statisticText(best);
        out.worst = statisticText(worst);
    }
    if (percent) {
        out.average += QLatin1Char('%');
        out.best += QLatin1Char('%');
        out.worst += QLatin1Char('%');
    }
    return out;
}

} // namespace teachers::exams
