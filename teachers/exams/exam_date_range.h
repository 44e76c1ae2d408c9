#pragma once
// The range of exam dates the pupil grades window shows, and its two date lists.
#include <QStringList>

namespace teachers::exams {

// Rows are the class's exams in date order, each by its shown date; the range is the rows
// first ... last. The start list offers the dates that can begin a narrower range, the end
// list those that can end it; picking in either narrows the range, only reset widens it.
class ExamDateRange {
public:
    // Every row shown again, the lists filled from the rows' dates.
    void reset(const QStringList& rowDates);
    // Keeps the rows from the first one dated `date` on (to the last dated `date`).
    void pickStart(const QString& date);
    void pickEnd(const QString& date);

    int first() const { return first_; }
    int last() const { return last_; } // -1 without rows
    const QStringList& startItems() const { return start_; }
    const QStringList& endItems() const { return end_; }
    bool listsEnabled() const { return listsEnabled_; }
    bool narrowed() const { return narrowed_; }

private:
    QStringList dates_;
    QStringList start_;
    QStringList end_;
    int first_ = 0;
    int last_ = -1;
    bool listsEnabled_ = false;
    bool narrowed_ = false;
};

} // namespace teachers::exams
