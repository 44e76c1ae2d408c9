/*
 * Holds the row window first...last over a class's exams in date order, and two lists of dates
 * that can narrow it. reset fills the start list with each distinct date after the first row's
 * date. It fills the end list with the first row's date plus every start date but the last. Both
 * lists are enabled only when there are at least two distinct dates. pickStart and pickEnd move
 * one bound inward and prune both lists, so only reset widens the window again.
 */
#include "teachers/exams/exam_date_range.h"

namespace teachers::exams {

void ExamDateRange::reset(const QStringList& rowDates)
{
    dates_ = rowDates;
    first_ = 0;
    last_ = int(rowDates.size()) - 1;
    start_.clear();
    end_.clear();
    narrowed_ = false;
    listsEnabled_ = false;
    if (rowDates.size() < 2)
        return;
    const QString earliest = rowDates.first();
    for (int i = 1; i < rowDates.size(); ++i)
        if (rowDates[i] != earliest && !start_.contains(rowDates[i]))
            start_ << rowDates[i];
    if (start_.isEmpty())
        return;
    // For dates A A B C: start is B C and end is A B, so a start always lies after some end
    // choice.
    end_ << earliest << start_.mid(0, start_.size() - 1);
    listsEnabled_ = true;
}

void ExamDateRange::pickStart(const QString& date)
{
    if (date.isEmpty() || !listsEnabled_ || !start_.contains(date))
        return;
    narrowed_ = true;
    while (first_ <= last_ && dates_[first_] != date) {
        if (!end_.isEmpty() && dates_[first_] == end_.first())
            end_.removeFirst();
        ++first_;
    }
    while (start_.size() > 1) {
        if (start_.first() == date)
            return;
        start_.removeFirst();
    }
    // The pick left a single start date, so nothing is left to narrow and the lists are disabled.
    listsEnabled_ = false;
}

void ExamDateRange::pickEnd(const QString& date)
{
    if (date.isEmpty() || !listsEnabled_ || !end_.contains(date))
        return;
    narrowed_ = true;
    while (last_ >= first_ && dates_[last_] != date) {
        if (!start_.isEmpty() && dates_[last_] == start_.last())
            start_.removeLast();
        --last_;
    }
    while (end_.size() > 1) {
        if (end_.last() == date)
            return;
        end_.removeLast();
    }
    // The end list is down to one date, so the lists are disabled as in pickStart.
    listsEnabled_ = false;
}

} // namespace teachers::exams
