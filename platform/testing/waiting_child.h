#pragma once
#include "platform/testing/child_process.h"

#include <QTemporaryDir>
#include <thread>

namespace testing_support {

// A forked copy of the test process that does its part and then stays, running, until the
// test lets it go on: a second seat that holds what it took while the test looks at what
// the first seat does meanwhile, or copies made ready to start something at one moment.
// The same rules as runInChild's bodies hold for `prepare` and `then`.
class WaitingChild {
public:
    // Returns once prepare has returned in the copy, which then waits; let go, it runs then
    // (when given) and ends with what that returned, else with what prepare returned.
    explicit WaitingChild(const std::function<QByteArray()>& prepare, const std::function<QByteArray()>& then = {});
    ~WaitingChild(); // lets the copy go on and waits for it
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    // What prepare returned; empty when the copy never got so far.
    QByteArray ready() const { return ready_; }
    // Lets the copy go on, or kills it (SIGKILL), without waiting for it.
    void letGo(bool kill = false);
    // Lets it go on, or kills it, and waits for it to end.
    ChildResult finish(bool kill = false);

private:
    QTemporaryDir marks_;
    QByteArray ready_;
    ChildResult result_;
    std::thread thread_;
};

} // namespace testing_support
