/*
 * Supplies the real WaitClock, the steady clock plus Qt event processing, as one shared instance.
 * Delay polls any WaitClock until the span has passed, letting events run in between.
 */
#include "printora/wait_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace printora {
namespace {

class SystemWaitClock : public WaitClock {
public:
    std::chrono::nanoseconds now() override { return std::chrono::steady_clock::now().time_since_epoch(); }

    void runEvents(std::chrono::milliseconds wait) override
    {
        // Without an application object there are no events to run, so a positive wait just
        // sleeps.
        if (!QCoreApplication::instance()) {
            if (wait.count() > 0)
                std::this_thread::sleep_for(wait);
            return;
        }
        if (wait.count() <= 0) {
            QCoreApplication::processEvents();
            return;
        }
        QEventLoop loop;
        QTimer::singleShot(wait, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

} // namespace

WaitClock::~WaitClock() = default;

std::shared_ptr<WaitClock> systemWaitClock()
{
    static const auto clock = std::make_shared<SystemWaitClock>();
    return clock;
}

void Delay(WaitClock& clock, float seconds)
{
    using namespace std::chrono;
    const auto start = clock.now();
    const auto span = duration_cast<nanoseconds>(duration<float>(seconds));
    for (;;) {
        const auto passed = clock.now() - start;
        if (passed > span)
            return;
        // Asking for one millisecond past the rounded-up remainder makes the next check land past
        // the span, which the test needs strictly; for example, 0.4 ms left asks for 2 ms.
        clock.runEvents(ceil<milliseconds>(span - passed) + milliseconds(1));
    }
}

} // namespace printora
