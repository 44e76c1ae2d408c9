// The main window's clock: the current hour, the current day and the now-line.
#include "teachers/core/program.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/timetable/week_geometry.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/frm_birthday.h"

namespace teachers {

namespace {
constexpr unsigned kBlue = 0xFF0000;
constexpr unsigned kYellow = 0x00FFFF;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kBlack = 0x000000;
} // namespace

// Each 400 ms tick of Timer0 just refreshes the clock.
void EmploiForm::Timer0_Timer() { RefreshClock(); }

void EmploiForm::RefreshClock()
{
    const QDateTime now = Program::instance().now();
    const int hour = now.time().hour();
    const int today = week::weekdayNumber(now.date().dayOfWeek());

    for (int h = week::kFirstHour; h <= week::kLastHour; ++h) {
        Label* label = HLabel[h];
        label->setText(week::hourCaption(h, now.time()));
        // Only the current hour gets an opaque blue caption and a green box; every other hour goes
        // back to transparent yellow text and a black border.
        if (h == hour) {
            label->setForeColor(vbColor(kBlue));
            label->setBackOpaque(true);
            HeureShape[h]->setBorderColor(vbColor(kGreen));
        } else {
            label->setForeColor(vbColor(kYellow));
            label->setBackOpaque(false);
            HeureShape[h]->setBorderColor(vbColor(kBlack));
        }
    }

    if (hour > week::kLastHour || hour < week::kFirstHour) {
        // The visibility of TickLine[2] stands for the whole set, so the lines are hidden only
        // once.
        if (TickLine[2]->isVisibleTo(Picture1))
            for (auto& [d, line] : TickLine)
                line->hide();
    } else if (const std::optional<int> y = week::nowLineY(now.time())) {
        const WeekGrid::NowLine drawn = grid_->nowLine();
        // Redraws only when the y or the day differs from what the grid last recorded, so most
        // ticks move nothing.
        if (drawn.y != *y || drawn.weekday != today)
            DrawTimeLine();
    }

    for (auto& [d, box] : JourShape)
        box->setBorderColor(vbColor(d == today ? kGreen : kBlack));

    if (FrmBirthday* birthday = Program::instance().birthdayForm()) {
        const QString date = formatDate(now.date(), u"dddd, mmmm dd, yyyy");
        // The date text changes once a day, so birthdays are checked on the first refresh and then
        // at each new date.
        if (birthday->LblDate->text() != date) {
            birthday->LblDate->setText(date);
            CheckBirthdays(*this);
        }
    }
}

void EmploiForm::DrawTimeLine()
{
    const QDateTime now = Program::instance().now();
    const int today = week::weekdayNumber(now.date().dayOfWeek());
    // Starts from the recorded y, so when no line is drawn the old y is kept while the day is
    // updated.
    int drawnY = grid_->nowLine().y;
    if (today == 1) {
        for (auto& [d, line] : TickLine)
            line->hide();
    } else if (const std::optional<int> y = week::nowLineY(now.time())) {
        // Lines run from Monday through today, each keeping its x ends and taking the new y; later
        // days are hidden.
        for (int d = week::kMonday; d <= today; ++d) {
            Line* line = TickLine[d];
            line->setPoints(line->X1(), *y, line->X2(), *y);
            line->raise();
            line->show();
        }
        for (int d = today + 1; d <= week::kSaturday; ++d)
            TickLine[d]->hide();
        drawnY = *y;
    }
    grid_->setNowLine({drawnY, today});
}

} // namespace teachers
