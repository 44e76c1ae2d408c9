#pragma once
// Grades as the class's grading system writes them: the stored text of Grades.Grade, the
// text the marks windows show, the points of a letter and the number a grade counts for.
#include <QString>
#include <optional>

namespace teachers::exams {

// The texts every system knows besides its own grades; neither counts in an average.
inline constexpr char kAbsent[] = "Abs.";
inline constexpr char kNewPupil[] = "NEW";

// Letter grades best first; the position is the place on the meter's scale from the top.
inline constexpr int kLetterCount = 11;
QString letterAt(int position);
// The points a letter stands for in every calculation; nullopt for any other text.
std::optional<double> letterPoints(const QString& letter);
// Points as number text in the user's format: 4, 3.8 (3,8 under a comma separator).
QString pointsText(double points);

// The text written into Grades.Grade for an entered grade: a number (in the user's format)
// becomes ten times its value as a whole number ("15.5" -> "155"), any other text stays.
QString storedForm(const QString& entered);

// A stored grade as the marks windows show it under a grading code, with the points of a
// letter under "US" (empty otherwise). `shown` is nullopt where the cell keeps its text
// (a code other than the four systems).
struct ShownGrade {
    std::optional<QString> shown;
    QString points;
};
ShownGrade shownForm(const QString& stored, const QString& code);

// The number a shown grade counts for in averages, best and worst grades, or nullopt when
// it does not count ("Abs.", "NEW", a letter without points, an unknown code).
std::optional<double> countedValue(const QString& code, const QString& shown, const QString& points);

// The number text of a statistic: single precision, at most seven significant digits.
QString statisticText(double value);

} // namespace teachers::exams
