/*
 * Implements TimePicks. A pointer X on a bar is clamped and floored into the bar's filled width
 * and a five-minute slot, each kept per bar. A slot becomes clock text with formulas in which the
 * morning bar starts at 7:40 and the afternoon bar at 13:00. The live bar's slot gives the
 * lesson's top in grid twips, and the length in steps gives its bottom. The end time is worked out
 * from that bottom, and lesson() bundles the top, height and times text into a brick.
 */
#include "teachers/wizard/time_picks.h"

#include <algorithm>
#include <cmath>

namespace teachers::wizard {

namespace {

constexpr int kMorningTop = 320;    // slot 0 of the morning bar: 7:40
constexpr int kAfternoonTop = 2880; // slot 0 of the afternoon bar: 13:00
// The top of morning slot 52 (320 + 52 × 40), which is 12:00. A lesson ending before it gets "am".
constexpr int kNoonBottom = 2400;

// Minutes are zero-padded to two digits, the hour is not, and the suffix is appended as given,
// including any trailing blank.
QString clockText(int hour, int minutes, const char* suffix)
{
    return QString::number(hour) + QLatin1Char(':') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))
        + QLatin1String(suffix);
}

} // namespace

int TimePicks::pick(int bar, double x)
{
    // Negative X gives 0, X beyond the reach gives 5540, and anything else is floored: 347.9
    // becomes 347.
    const int w = x < 0 ? 0 : x > kBarReach ? kBarReach : int(std::floor(x));
    // The index is bar == kAfternoon, so any bar number other than kAfternoon reads and writes the
    // morning entry.
    filled_[bar == kAfternoon] = w;
    slot_[bar == kAfternoon] = w / kSlotTwips;
    return w;
}

QString TimePicks::hourText(int bar, int slot)
{
    // Afternoon slot 0 is 1:00. Slot 30 gives 30/12 + 1 = 3 hours and 150 % 60 = 30 minutes, so
    // 3:30pm.
    if (bar == kAfternoon)
        return clockText(slot / 12 + 1, (5 * slot) % 60, "pm");
    // The 8 added slots count from 7:00, because slot 0 is 7:40. Slot 4 gives 12/12 + 7 = 8 and
    // (20 + 40) % 60 = 0, so 8:00. From slot 52 (12:00) on, the suffix is pm, and slot 63 gives at
    // most 12:55.
    return clockText((slot + 8) / 12 + 7, (5 * slot + 40) % 60, slot < 52 ? "am" : "pm");
}

void TimePicks::setSteps(int steps) { steps_ = std::clamp(steps, kMinSteps, kMaxSteps); }

int TimePicks::top() const
{
    // The top depends on the live bar only. The other bar's pick is kept but unused.
    if (morning_)
        return week::kFiveMinutesTwips * slot_[0] + kMorningTop;
    return week::kFiveMinutesTwips * slot_[1] + kAfternoonTop;
}

QString TimePicks::lessonTimeText() const
{
    const int end = bottom();
    QString endText;
    if (end < kAfternoonTop) {
        // Ends before 13:00: the lesson started on the morning bar.
        const int steps = slot_[0] + steps_ + 8;
        endText = clockText(steps / 12 + 7, (steps * 5) % 60, end < kNoonBottom ? "am " : "pm ");
    } else {
        // The end's twips past 13:00. An end of exactly 2880 gives 0, which is 1:00pm.
        const int past = end - kAfternoonTop;
        // The hour uses kHourTwips and the minutes are scaled from five-minute twips. A bottom of
        // 7800 gives 4920 twips past 13:00, which is 10 hours + 1 = 11, with (4920 × 5 / 40) % 60
        // = 15 minutes, so 11:15.
        endText = clockText(past / week::kHourTwips + 1, (past * 5 / week::kFiveMinutesTwips) % 60, "pm ");
    }
    // The text opens with a blank, and the end text carries a trailing blank, so the result is
    // like " 8:00am to 9:00am ".
    return QLatin1Char(' ') + startText() + QStringLiteral(" to ") + endText;
}

week::LessonBrick TimePicks::lesson(int x) const
{
    week::LessonBrick brick;
    brick.x = x;
    brick.y = top();
    // The height follows from the clamped length alone, so it always equals bottom() minus top().
    brick.h = week::kFiveMinutesTwips * steps_;
    brick.tooltip = lessonTimeText();
    return brick;
}

} // namespace teachers::wizard
