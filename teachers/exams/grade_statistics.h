#pragma once
// Average, best and worst grade of the rows a marks window shows.
#include <QString>
#include <vector>

namespace teachers::exams {

// One shown row: the grade cell, the points cell of a letter, and the coefficient that
// weighs it (1 on the exam results window).
struct ShownRow {
    QString grade;
    QString points;
    double coefficient = 1;
};

struct GradeStatistics {
    bool available = false; // false: "Not available" and "none" for best and worst
    QString average;        // "Not available" when not available
    QString best;           // "none" when not available
    QString worst;
};

inline constexpr char kNotAvailable[] = "Not available";

// Sums run in double precision, so that a huge coefficient stored by an older version
// (9e99) still gives a finite average; the results show seven digits. The statistics are
// not available when no row shows a grade other than "Abs." and "NEW", when no row counts
// under the code, or when the counted coefficients add up to zero.
GradeStatistics gradeStatistics(const QString& code, const std::vector<ShownRow>& rows);

} // namespace teachers::exams
