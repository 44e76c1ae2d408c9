/*
 * Places a month's days in the 42-cell grid: firstCell is the 1st's QDate weekday (Monday 1) minus
 * one.
 */
#include "zentrafix/agenda/agenda_month.h"

#include <QDate>

namespace zentrafix {

int daysInMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

int AgendaMonthLayout::dayOfCell(int cell) const
{
    // With firstCell 2, cell 10 shows day 9.
    const int day = cell - firstCell + 1;
    return day >= 1 && day <= length ? day : 0;
}

AgendaMonthLayout monthLayout(int year, int month)
{
    AgendaMonthLayout layout;
    layout.year = year;
    layout.month = month;
    layout.length = daysInMonth(year, month);
    layout.firstCell = QDate(year, month, 1).dayOfWeek() - 1;
    return layout;
}

} // namespace zentrafix
