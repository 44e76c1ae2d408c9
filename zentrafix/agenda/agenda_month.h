#pragma once

// The month grid of the agenda: 6 rows of 7 day cells, weeks starting on Monday.
namespace zentrafix {

inline constexpr int kAgendaCells = 42;

// Days in the month; February has 29 days in leap years only.
int daysInMonth(int year, int month);

struct AgendaMonthLayout {
    int year = 0;
    int month = 0;
    int length = 0;    // days in the month
    int firstCell = 0; // cell of the 1st (0 to 6: the weekday's column of the first row)

    int cellOfDay(int day) const { return firstCell + day - 1; }
    // The day a cell shows; 0 for an empty cell.
    int dayOfCell(int cell) const;
};

AgendaMonthLayout monthLayout(int year, int month);

} // namespace zentrafix
