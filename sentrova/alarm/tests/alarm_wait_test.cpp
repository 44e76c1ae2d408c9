#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/detection/clock.h"
#include "sentrova/testing/alarm_fakes.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// The wait ends when the clock has moved on by the whole time, neither earlier nor later,
// whatever ends the pump's waits (an event that woke it, a timer a little early), and
// across midnight; it asks for what is left, not for turns of its own.
TEST(WaitSecondsTest, EndsWhenTheWholeTimeHasPassedOnTheClock)
{
    struct Case {
        const char* what;
        int seconds;
        double startOfDay;
        std::function<int(int)> passes; // how much of a wait of ms passes on the clock
        std::vector<int> waits;
    };
    const Case cases[] = {
        {"one wait for all of it", 3, 43200, nullptr, {3000}},
        {"woken every 1.2 s", 3, 43200, [](int ms) { return std::min(ms, 1200); }, {3000, 1800, 600}},
        {"a timer a millisecond early", 1, 43200, [](int ms) { return std::max(1, ms - 1); }, {1000, 1}},
        {"across midnight", 2, 86399.5, nullptr, {2000}},
        {"across midnight, woken", 2, 86399.5, [](int ms) { return std::min(ms, 700); }, {2000, 1300, 600}},
        {"no time", 0, 43200, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        clock.setSecondsOfDay(c.startOfDay);
        const QDateTime start = clock.now();
        FakePump pump(clock);
        pump.waitMs = c.passes;
        WaitSeconds(c.seconds, clock, pump);
        EXPECT_EQ(start.msecsTo(clock.now()), c.seconds * 1000);
        EXPECT_EQ(pump.waits, c.waits);
    }
}

// Counts the times the event loop goes to sleep.
struct Sleeps {
    int count = 0;
    QMetaObject::Connection connection;
    Sleeps()
    {
        connection = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                      [this] { ++count; });
    }
    ~Sleeps() { QObject::disconnect(connection); }
};

// The real pump: events run while it waits, the wait ends on time or when woken, and the
// event loop does not wake on its own in between.
TEST(EventPumpTest, RunsEventsAndWakesOnlyForThemOrAtTheEnd)
{
    EventPump pump;
    const SystemClock clock;
    bool ran = false;
    QTimer::singleShot(50, [&] { ran = true; });
    QElapsedTimer took;
    took.start();
    {
        const Sleeps sleeps;
        WaitSeconds(1, clock, pump);
        // One sleep for the event, one for the rest; polling every 20 ms would take 50.
        EXPECT_LE(sleeps.count, 5);
    }
    EXPECT_TRUE(ran);
    EXPECT_GE(took.elapsed(), 990); // the clock's and the timer's milliseconds are rounded apart
    EXPECT_LT(took.elapsed(), 1500);

    // Woken by what it waits for, the pump returns at once; a wake with no wait is nothing.
    pump.wake();
    QTimer::singleShot(30, [&] { pump.wake(); });
    took.restart();
    pump.pumpFor(5000);
    EXPECT_LT(took.elapsed(), 1000);
}

} // namespace
