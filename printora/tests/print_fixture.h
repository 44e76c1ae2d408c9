#pragma once
#include "platform/print/recording_surface.h"
#include "printora/border.h"
#include "printora/connect.h"
#include "printora/page.h"
#include "printora/section.h"
#include "printora/wait_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace printora_test {

// A monotonic clock that only moves when asked: each reading moves it on by `step`, each
// wait by the time waited. `onEvents` runs where the real clock would let events run.
class FakeClock : public printora::WaitClock {
public:
    std::chrono::nanoseconds now() override
    {
        const auto t = time;
        time += step;
        return t;
    }
    void runEvents(std::chrono::milliseconds wait) override
    {
        time += wait;
        waited += wait;
        ++eventRuns;
        if (onEvents)
            onEvents();
    }

    std::chrono::nanoseconds time{std::chrono::hours(23) + std::chrono::minutes(59) + std::chrono::seconds(59)};
    std::chrono::nanoseconds step{0};
    std::chrono::nanoseconds waited{0};
    int eventRuns = 0;
    std::function<void()> onEvents;
};

// Measures in a font as a recorder draws it.
inline std::unique_ptr<print::RecordingSurface> measurer(const QString& name = QStringLiteral("Ariel"),
                                                         double size = 10, bool bold = false, bool italic = false)
{
    auto m = std::make_unique<print::RecordingSurface>();
    m->setFontName(name);
    m->setFontSize(size);
    m->setFontBold(bold);
    m->setFontItalic(italic);
    return m;
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<printora::Connect>();
        doc->setWaitClock(clock);
        doc->setShowStatus(false);
    }

    void print() { doc->StartPrint(rec); }

    const print::RecordedDocument& printed() const
    {
        EXPECT_FALSE(rec->recording().documents().empty());
        return rec->recording().documents().back();
    }

    // Every text printed, with the page it is on (from 1).
    std::vector<std::pair<int, print::RecordedText>> texts() const
    {
        std::vector<std::pair<int, print::RecordedText>> all;
        int n = 0;
        for (const auto& page : printed().pages) {
            ++n;
            for (const auto& t : page.texts)
                all.emplace_back(n, t);
        }
        return all;
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<print::RecordingSurface> rec = std::make_shared<print::RecordingSurface>();
    std::unique_ptr<printora::Connect> doc;
};

} // namespace printora_test
