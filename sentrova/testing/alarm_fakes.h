#pragma once
#include "sentrova/alarm/alarm_parts.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/dial_up.h"
#include "sentrova/alarm/ftp_upload.h"
#include "sentrova/alarm/report_mail.h"
#include "sentrova/alarm/trigger_alarm.h"
#include "sentrova/alarm/voice_call.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/testing/fake_devices.h"
#include "sentrova/testing/fakes.h"

#include <QStringList>
#include <QThread>
#include <deque>
#include <functional>

namespace sentrova::testing {

// What the fakes were asked to do, in order, each with the alarm step it saw.
struct Journal {
    const WatchState* state = nullptr;
    QStringList calls;
    void add(const QString& what) { calls << QStringLiteral("%1@%2").arg(what).arg(state ? state->AlarmStep : -1); }
};

// Every pump lets stepMs pass on the fake clock (a wait its whole time, or less where
// waitMs says so), and sleepMs of real time for the peers that run in threads of their own.
class FakePump final : public Pump {
public:
    explicit FakePump(FakeClock& clock, int stepMs = 500, int sleepMs = 0)
        : clock_(clock), stepMs_(stepMs), sleepMs_(sleepMs)
    {}
    std::function<void()> onPump;
    std::function<void()> settle; // waits for a peer of the test before time moves on
    // How long a wait of ms really lasts on the fake clock (an event that woke it early);
    // none: all of it.
    std::function<int(int ms)> waitMs;
    int pumps = 0;
    std::vector<int> waits; // the time each wait was asked for
    std::vector<int> blocks;
    void pumpOnce() override { pass(stepMs_); }
    void pumpFor(int ms) override
    {
        waits.push_back(ms);
        pass(waitMs ? waitMs(ms) : ms);
    }
    void wake() override {}
    void block(int ms) override { blocks.push_back(ms); }

private:
    void pass(int ms)
    {
        ++pumps;
        if (sleepMs_)
            QThread::msleep(ulong(sleepMs_));
        if (settle)
            settle();
        clock_.advanceMs(ms);
        if (onPump)
            onPump();
    }

    FakeClock& clock_;
    int stepMs_;
    int sleepMs_;
};

class FakeSound final : public AlarmSound {
public:
    explicit FakeSound(Journal& j) : j_(j) {}
    void play(const QString& file) override { j_.add(QStringLiteral("sound ") + file); }

private:
    Journal& j_;
};

class FakeLog final : public AlarmLog {
public:
    explicit FakeLog(Journal& j) : j_(j) {}
    QString write(const QDateTime&, const QString& picture, int level) override
    {
        j_.add(QStringLiteral("log %1 %2").arg(picture).arg(level));
        return {};
    }

private:
    Journal& j_;
};

class FakeVoice final : public VoiceCaller {
public:
    explicit FakeVoice(Journal& j) : j_(j) {}
    QString VoicePhoneCall(const QStringList& numbers, const QString& wave) override
    {
        j_.add(QStringLiteral("call %1 %2").arg(numbers.join(QLatin1Char('/')), wave));
        return {};
    }
    void hangUp() override { j_.add(QStringLiteral("voice hangup")); }

private:
    Journal& j_;
};

// Dials with the codes given, one per attempt (0 when they run out); a dial that started
// comes up after `pollsToConnect` looks at its state, or drops when `drops` says so.
class FakeDialUp final : public DialUp {
public:
    explicit FakeDialUp(Journal& j) : j_(j) {}
    std::deque<int> codes;
    int pollsToConnect = 2;
    bool drops = false;
    bool neverConnects = false;
    LinkState link = LinkState::None;
    std::vector<DialRequest> requests;

    QStringList entries() override { return {QStringLiteral("isp")}; }
    int dial(const DialRequest& r, QString* failure) override
    {
        requests.push_back(r);
        const int code = codes.empty() ? 0 : codes.front();
        if (!codes.empty())
            codes.pop_front();
        j_.add(QStringLiteral("dial %1").arg(code));
        if (code != 0) {
            *failure = QStringLiteral("Cannot use phone device !!!");
            return code;
        }
        link = LinkState::Connecting;
        polls_ = 0;
        return 0;
    }
    LinkState state() override
    {
        if (link == LinkState::Connecting && ++polls_ >= pollsToConnect && !neverConnects)
            link = drops ? LinkState::Disconnected : LinkState::Connected;
        return link;
    }
    int hangUp() override
    {
        j_.add(QStringLiteral("hangup"));
        link = LinkState::None;
        return 0;
    }

private:
    Journal& j_;
    int polls_ = 0;
};

class FakeMail final : public MailSender {
public:
    explicit FakeMail(Journal& j) : j_(j) {}
    std::vector<MailRequest> sent;
    QString refusal; // empty: the mail is taken
    bool send(const MailRequest& r, QString* failure) override
    {
        sent.push_back(r);
        j_.add(QStringLiteral("mail ") + r.pictureName);
        *failure = refusal;
        return refusal.isEmpty();
    }

private:
    Journal& j_;
};

class FakeUpload final : public Uploader {
public:
    explicit FakeUpload(Journal& j) : j_(j) {}
    std::vector<UploadRequest> sent;
    QString refusal; // empty: the file is stored
    bool upload(const UploadRequest& r, QString* failure) override
    {
        sent.push_back(r);
        j_.add(QStringLiteral("upload ") + r.remotePath);
        *failure = refusal;
        return refusal.isEmpty();
    }

private:
    Journal& j_;
};

// The parts of an alarm that keeps its pictures in the folder.
inline AlarmParts alarmParts(const Clock& clock, Pump& pump, AlarmSound& sound, AlarmLog& log, VoiceCaller& voice,
                             DialUp& dialUp, MailSender& mail, Uploader& upload, const QString& folder)
{
    AlarmParts parts;
    parts.clock = &clock;
    parts.pump = &pump;
    parts.sound = &sound;
    parts.log = &log;
    parts.voice = &voice;
    parts.dialUp = &dialUp;
    parts.mail = &mail;
    parts.upload = &upload;
    parts.folder = folder;
    return parts;
}

// A watch session's services made of fakes, the modems' ports looked for in devFolder.
inline Services fakeServices(FakeClock& clock, FakeDevices& devices, AlarmSequence& alarm, DialUp& dialUp,
                             const QString& settingsFile, const QString& devFolder)
{
    Services s;
    s.clock = &clock;
    s.devices = &devices;
    s.alarm = &alarm;
    s.settingsFile = settingsFile;
    s.dialUp = &dialUp;
    s.devFolder = devFolder;
    return s;
}

} // namespace sentrova::testing
