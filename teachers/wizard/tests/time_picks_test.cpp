/*
 * Tests TimePicks, the model behind the wizard's time bars. The tests check how a pointer X
 * becomes a bar's filled width and five-minute slot, and that each bar keeps its own pick. They
 * also check how the live bar, the slot and the length give a lesson's top, bottom, times text and
 * brick, and that the length is clamped and shown on the gauge. Every case uses a fresh TimePicks
 * or a single sequence of calls on one object, because the picks persist between calls.
 */
#include "teachers/wizard/time_picks.h"

#include <gtest/gtest.h>

using teachers::wizard::TimePicks;

TEST(TimePicks, APointerOnABarPicksTheSlotUnderIt)
{
    struct Case {
        int bar;
        double x;
        int filled;
        int slot;
        const char* text;
    };
    // X is clamped to 0–5540 and floored, and the slot is the width divided by 87. 347 gives slot
    // 3, 348 gives slot 4 (8:00am), 4523 gives 51, 4524 gives 52 (12:00pm), and 6000 is held at
    // 5540, which is slot 63. The morning bar starts at 7:40am and the afternoon bar at 1:00pm;
    // afternoon slot 30 is 3:30pm.
    const Case cases[] = {
        {TimePicks::kMorning, -30, 0, 0, "7:40am"},        {TimePicks::kMorning, 0, 0, 0, "7:40am"},
        {TimePicks::kMorning, 347, 347, 3, "7:55am"},      {TimePicks::kMorning, 347.9, 347, 3, "7:55am"},
        {TimePicks::kMorning, 348, 348, 4, "8:00am"},      {TimePicks::kMorning, 4523, 4523, 51, "11:55am"},
        {TimePicks::kMorning, 4524, 4524, 52, "12:00pm"},  {TimePicks::kMorning, 5540, 5540, 63, "12:55pm"},
        {TimePicks::kMorning, 6000, 5540, 63, "12:55pm"},  {TimePicks::kAfternoon, 0, 0, 0, "1:00pm"},
        {TimePicks::kAfternoon, 1044, 1044, 12, "2:00pm"}, {TimePicks::kAfternoon, 2610, 2610, 30, "3:30pm"},
        {TimePicks::kAfternoon, 5540, 5540, 63, "6:15pm"},
    };
    for (const Case& c : cases) {
        // A fresh object per case, so no earlier pick carries over.
        TimePicks picks;
        EXPECT_EQ(picks.pick(c.bar, c.x), c.filled) << c.x;
        EXPECT_EQ(picks.slot(c.bar), c.slot) << c.x;
        EXPECT_EQ(picks.hourText(c.bar), QString::fromLatin1(c.text)) << c.x;
    }
}

TEST(TimePicks, EachBarKeepsItsOwnPickAndStartsAtEightAndTwo)
{
    TimePicks picks;
    // The defaults are morning slot 4 and afternoon slot 12, with filled widths 370 and 1070 and a
    // length of 12 steps (60 minutes).
    EXPECT_EQ(picks.hourText(TimePicks::kMorning), QStringLiteral("8:00am"));
    EXPECT_EQ(picks.hourText(TimePicks::kAfternoon), QStringLiteral("2:00pm"));
    EXPECT_EQ(picks.filled(TimePicks::kMorning), 370);
    EXPECT_EQ(picks.filled(TimePicks::kAfternoon), 1070);
    EXPECT_EQ(picks.steps(), 12);

    // Only the afternoon slot changes. Switching the live bar back and forth must show each bar's
    // own pick again.
    picks.pick(TimePicks::kAfternoon, 2610);
    picks.setMorning(false);
    EXPECT_EQ(picks.startText(), QStringLiteral("3:30pm"));
    picks.setMorning(true);
    EXPECT_EQ(picks.startText(), QStringLiteral("8:00am"));
    picks.setMorning(false);
    EXPECT_EQ(picks.startText(), QStringLiteral("3:30pm"));
}

TEST(TimePicks, TheLessonTakesItsPlaceAndTimesFromThePicks)
{
    struct Case {
        bool morning;
        int slot;
        int steps;
        int top;
        int bottom;
        const char* times;
    };
    // The top is 320 plus 40 per morning slot, or 2880 plus 40 per afternoon slot, and the bottom
    // adds 40 per step. Morning slot 46 with 24 steps gives 2160 to 3120, which ends past 2880 and
    // so reads 1:30pm. Afternoon slot 63 with 60 steps gives 5400 to 7800, which reads 11:15pm.
    const Case cases[] = {
        {true, 4, 12, 480, 960, " 8:00am to 9:00am "},      {true, 0, 8, 320, 640, " 7:40am to 8:20am "},
        {true, 46, 12, 2160, 2640, " 11:30am to 12:30pm "}, {true, 46, 24, 2160, 3120, " 11:30am to 1:30pm "},
        {true, 40, 12, 1920, 2400, " 11:00am to 12:00pm "}, {true, 52, 12, 2400, 2880, " 12:00pm to 1:00pm "},
        {false, 12, 12, 3360, 3840, " 2:00pm to 3:00pm "},  {false, 13, 18, 3400, 4120, " 2:05pm to 3:35pm "},
        {false, 63, 60, 5400, 7800, " 6:15pm to 11:15pm "},
    };
    for (const Case& c : cases) {
        TimePicks picks;
        picks.setMorning(c.morning);
        // The X is an exact multiple of 87, so the pick lands on the start of the wanted slot.
        picks.pick(c.morning ? TimePicks::kMorning : TimePicks::kAfternoon, c.slot * TimePicks::kSlotTwips);
        picks.setSteps(c.steps);
        EXPECT_EQ(picks.top(), c.top) << c.times;
        EXPECT_EQ(picks.bottom(), c.bottom) << c.times;
        EXPECT_EQ(picks.lessonTimeText(), QString::fromLatin1(c.times));
        // The column's X passes through unchanged, and the brick's tooltip is the times text. No
        // class is set.
        const teachers::week::LessonBrick lesson = picks.lesson(2500);
        EXPECT_EQ(lesson.x, 2500);
        EXPECT_EQ(lesson.y, c.top);
        EXPECT_EQ(lesson.h, c.bottom - c.top);
        EXPECT_EQ(lesson.tooltip, QString::fromLatin1(c.times));
        EXPECT_TRUE(lesson.caption.isEmpty());
    }
}

TEST(TimePicks, TheLengthStaysWithinFortyAndThreeHundredMinutes)
{
    TimePicks picks;
    // Lengths below 8 rise to 8 and lengths above 60 drop to 60. Values in between are kept.
    for (const auto& [asked, kept] : {std::pair{1, 8}, {8, 8}, {33, 33}, {60, 60}, {61, 60}}) {
        picks.setSteps(asked);
        EXPECT_EQ(picks.steps(), kept) << asked;
    }
    // The gauge text is five minutes per step: 8 gives 40 and 60 gives 300.
    EXPECT_EQ(TimePicks::gaugeText(8), QStringLiteral("40 mn"));
    EXPECT_EQ(TimePicks::gaugeText(60), QStringLiteral("300 mn"));
    // The mask starts at 1250 plus 90 per step: 1250 + 720 = 1970.
    EXPECT_EQ(TimePicks::gaugeMaskLeft(8), 1970);
    EXPECT_EQ(TimePicks::gaugeMaskLeft(60), 6650); // nothing left to mask
}
