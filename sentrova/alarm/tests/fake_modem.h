#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace sentrova::testing {

// A voice modem on a pseudo-terminal: it answers the AT dialogue, takes the samples sent
// with AT+VTX and, by the number dialled, answers, stays busy, or hangs up after some plays.
class FakeModem {
public:
    struct Number {
        QByteArray answer = "VCON"; // what the dial brings: "VCON", "BUSY", "ERROR" ...
        int hangUpAfterPlays = 0;   // 0: never
    };
    std::map<QByteArray, Number> numbers; // by the digits dialled; others ring unanswered
    QByteArray classes = "0,1,8";         // the reply to AT+FCLASS=?; 8 is voice

    FakeModem()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        port_ = QString::fromLocal8Bit(ptsname(master_));
        // The slave stays open here, so the line lives between the calls.
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
    ~FakeModem()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(slave_);
        ::close(master_);
    }
    void start()
    {
        thread_ = std::thread([this] { run(); });
    }
    QString port() const { return port_; }
    // Waits, two seconds at most, until the modem has read and answered all that was sent
    // to it: a busy machine then cannot make a reply late by the fake clock.
    void settle()
    {
        if (!thread_.joinable())
            return;
        for (int waits = 0; waits < 2000; ++waits) {
            int pending = 0;
            if (!busy_ && ::ioctl(master_, FIONREAD, &pending) == 0 && pending == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    QList<QByteArray> commands()
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    // The samples of each play, by the number of the call.
    QList<QPair<QByteArray, QByteArray>> plays()
    {
        std::lock_guard lock(mutex_);
        return plays_;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString port_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> busy_{false}; // between reading and answering
    std::mutex mutex_;
    QList<QByteArray> commands_;
    QList<QPair<QByteArray, QByteArray>> plays_;

    struct Idle {
        std::atomic<bool>& busy;
        ~Idle() { busy = false; }
    };

    void say(const QByteArray& b)
    {
        const QByteArray line = "\r\n" + b + "\r\n";
        ssize_t at = 0;
        while (at < line.size()) {
            const ssize_t n = ::write(master_, line.constData() + at, size_t(line.size() - at));
            if (n > 0)
                at += n;
        }
    }

    void run()
    {
        QByteArray in, call, samples;
        bool data = false;
        int played = 0;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            busy_ = true;
            Idle idle{busy_};
            char buffer[4096];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            in.append(buffer, n);
            for (;;) {
                if (data) {
                    // DLE DLE is one DLE; DLE ETX ends the samples; DLE CAN drops the rest.
                    qsizetype i = 0;
                    bool ended = false;
                    for (; i + 1 < in.size() || (i < in.size() && in.at(i) != 0x10); ++i) {
                        if (in.at(i) != 0x10) {
                            samples += in.at(i);
                            continue;
                        }
                        const char next = in.at(++i);
                        if (next == 0x10)
                            samples += char(0x10);
                        else if (next == 0x03) {
                            ended = true;
                            ++i;
                            break;
                        }
                    }
                    in.remove(0, i);
                    if (!ended)
                        break;
                    data = false;
                    {
                        std::lock_guard lock(mutex_);
                        plays_ << qMakePair(call, samples);
                    }
                    samples.clear();
                    say("OK");
                    const auto it = numbers.find(call);
                    if (it != numbers.end() && it->second.hangUpAfterPlays && ++played >= it->second.hangUpAfterPlays) {
                        const char busy[] = {0x10, 'b'};
                        ::write(master_, busy, 2);
                    }
                    continue;
                }
                const qsizetype cr = in.indexOf('\r');
                if (cr < 0)
                    break;
                const QByteArray line = in.left(cr).trimmed();
                in.remove(0, cr + 1);
                if (line.isEmpty())
                    continue;
                {
                    std::lock_guard lock(mutex_);
                    commands_ << line;
                }
                if (line.startsWith("ATDT")) {
                    call = line.mid(4);
                    played = 0;
                    const auto it = numbers.find(call);
                    if (it != numbers.end()) {
                        if (it->second.answer != "ERROR")
                            say("OK");
                        say(it->second.answer);
                    }
                } else if (line == "AT+FCLASS=?") {
                    say(classes);
                    say("OK");
                } else if (line == "AT+VTX") {
                    say("CONNECT");
                    data = true;
                } else {
                    say("OK");
                }
            }
        }
    }
};

} // namespace sentrova::testing
