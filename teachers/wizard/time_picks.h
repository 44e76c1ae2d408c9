#pragma once
#include "teachers/timetable/week_geometry.h"

#include <QString>

namespace teachers::wizard {

// The lesson the schedule wizard is about to place, as the teacher picks it: a start on
// the morning or the afternoon bar, one slot of five minutes per 87 twips of the bar, and a
// length in steps of five minutes. Tops and heights are in the week grid's twips.
class TimePicks {
public:
    static constexpr int kMorning = 0;
    static constexpr int kAfternoon = 1;
    static constexpr int kBarReach = 5540; // the filled part of a bar never passes this
    static constexpr int kSlotTwips = 87;
    static constexpr int kMinSteps = 8;      // 40 minutes
    static constexpr int kMaxSteps = 60;     // 300 minutes
    static constexpr int kLastBottom = 5480; // a lesson ending later than 18:25 asks first

    // Picks the start on a bar at the pointer's X (twips inside the bar); the X is held to
    // the bar. Returns the width of the bar's filled part.
    int pick(int bar, double x);
    int slot(int bar) const { return slot_[bar == kAfternoon]; }
    int filled(int bar) const { return filled_[bar == kAfternoon]; }
    // The picked start of a bar as its label shows it: "8:00am", "12:05pm", "2:30pm".
    QString hourText(int bar) const { return hourText(bar, slot(bar)); }
    static QString hourText(int bar, int slot);

    // Which bar is live: the start of the lesson is read from it.
    bool morning() const { return morning_; }
    void setMorning(bool on) { morning_ = on; }

    // The length in five-minute steps, held within 8 to 60.
    int steps() const { return steps_; }
    void setSteps(int steps);

    int top() const;
    int bottom() const { return top() + week::kFiveMinutesTwips * steps_; }
    QString startText() const { return hourText(morning_ ? kMorning : kAfternoon); }
    // The lesson's times as its brick's tooltip: " 8:00am to 9:00am ".
    QString lessonTimeText() const;
    // The lesson on the day of a column (its Left), without a class.
    week::LessonBrick lesson(int x) const;

    // The duration gauge: where the mask over the part beyond the duration starts, and the
    // duration's text ("60 mn").
    static int gaugeMaskLeft(int steps) { return 1250 + 90 * steps; }
    static QString gaugeText(int steps) { return QString::number(steps * 5) + QStringLiteral(" mn"); }

private:
    int slot_[2] = {4, 12}; // 8:00am and 2:00pm
    int filled_[2] = {370, 1070};
    bool morning_ = true;
    int steps_ = 12; // 60 minutes
};

} // namespace teachers::wizard
