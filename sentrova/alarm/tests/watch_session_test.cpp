/*
 * Tests watchSettingsOf, which turns the settings tabs' texts into WatchSettings, and
 * WatchSession, which picks and connects a capture device, tells which controls are enabled,
 * starts and stops the motion watch, resizes to the source, and handles hang-up, picture numbers
 * and the voice modem. The fixture's open() builds a fresh session over the fakes and the current
 * settings path, and collects its statusText signals in status. The member shown is what the
 * session's callback returns as the texts on screen.
 */
#include "platform/testing/files.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/settings/settings_store.h"
#include "sentrova/testing/alarm_fakes.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// Builds SettingTexts from literal pairs, with keys read as Latin-1 and values as UTF-8.
SettingTexts texts(std::initializer_list<std::pair<const char*, const char*>> values)
{
    SettingTexts t;
    for (const auto& [key, value] : values)
        t.insert(QString::fromLatin1(key), QString::fromUtf8(value));
    return t;
}

TEST(WatchSettingsOfTest, TheWatchReadsTheTabsAsTheyStand)
{
    const QStringList ports = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")};
    // With no texts the defaults come through: a start delay of "2", redial "9", 300 ms,
    // sensitivity 4, 10 minutes between alarms, every action off, a mail server of "smtp." and no
    // voice modem.
    const WatchSettings d = watchSettingsOf({}, ports);
    EXPECT_EQ(d.startDelay, QStringLiteral("2"));
    EXPECT_EQ(d.redial, QStringLiteral("9"));
    EXPECT_EQ(d.durationMs, 300);
    EXPECT_EQ(d.sensitivity, 4);
    EXPECT_EQ(d.alarmAgainMinutes, 10);
    EXPECT_FALSE(d.dialUp || d.voiceCall || d.email);
    EXPECT_EQ(d.emailServer, QStringLiteral("smtp."));
    EXPECT_EQ(d.voiceModem, QString());

    // Per the checks below, check6 drives dialUp, check2 voiceCall and check3 email, and
    // voicemodem is an index into ports.
    const WatchSettings s = watchSettingsOf(texts({{"start_detect", "abc"},
                                                   {"redial", "3x"},
                                                   {"dur", "1500.7"},
                                                   {"slider", "8"},
                                                   {"alarm_again", "75"},
                                                   {"check6", "1"},
                                                   {"isp", "Home"},
                                                   {"login", "me"},
                                                   {"psw", "pw"},
                                                   {"check2", "1"},
                                                   {"voicemodem", "1"},
                                                   {"voicephone1", "555"},
                                                   {"check3", "2"}}),
                                            ports);
    // The texts the watch checks itself stay as typed.
    EXPECT_EQ(s.startDelay, QStringLiteral("abc"));
    EXPECT_EQ(s.redial, QStringLiteral("3x"));
    // The duration is cut to a whole number, so "1500.7" gives 1500, and the minutes between
    // alarms are held to at most 59, so 75 reads as 59.
    EXPECT_EQ(s.durationMs, 1500);
    EXPECT_EQ(s.sensitivity, 8);
    EXPECT_EQ(s.alarmAgainMinutes, 59);
    EXPECT_TRUE(s.dialUp);
    EXPECT_EQ(s.isp + s.login + s.password, QStringLiteral("Homemepw"));
    EXPECT_TRUE(s.voiceCall);
    EXPECT_EQ(s.voiceModem, ports.at(1));
    EXPECT_EQ(s.phone1, QStringLiteral("555"));
    EXPECT_FALSE(s.email); // a grayed box is not on

    // The modem indexes -1 and 2 (past the two ports) give no modem; "x" reads as 0 and picks the
    // first port.
    const std::pair<const char*, QString> modems[] = {{"-1", {}}, {"0", ports.at(0)}, {"2", {}}, {"x", ports.at(0)}};
    for (const auto& [index, port] : modems)
        EXPECT_EQ(watchSettingsOf(texts({{"voicemodem", index}}), ports).voiceModem, port) << index;
    EXPECT_EQ(watchSettingsOf(texts({{"dur", "-300"}}), ports).durationMs, 0);
}

class WatchSessionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString settings = dir.filePath(QStringLiteral("sentrova.ini"));
    FakeClock clock;
    FakeDevices devices;
    RecordingAlarm alarm;
    Journal journal;
    FakeDialUp dialUp{journal};
    SettingTexts shown;
    std::unique_ptr<WatchSession> session;
    QStringList status;

    // Replaces any earlier session, so a reference from an earlier open() must not be used after
    // this.
    WatchSession& open()
    {
        const Services s = fakeServices(clock, devices, alarm, dialUp, settings, dir.path());
        session = std::make_unique<WatchSession>(s, dir.path(), [this] { return shown; });
        QObject::connect(session.get(), &WatchSession::statusText, [this](const QString& t) { status << t; });
        return *session;
    }

    // Lets work queued by start() run before the watch's phase is checked.
    void runEvents()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(WatchSessionTest, TheFirstDeviceIsTheOneKeptWhenItIsThere)
{
    struct Case {
        QStringList cameras;
        QList<int> failing;
        const char* saved;
        int index;
        bool connected;
        const char* status;
    };
    // No camera gives the synthetic index and a notice. A saved 1 of two is kept, a saved 2 of two
    // falls back to 0, and a saved 9 of one gives the synthetic index. A failing device stays
    // chosen but unconnected, without sourceChanged.
    const std::vector<Case> cases = {
        {{}, {}, "1", kSyntheticIndex, true, "No capture hardware detected; showing the synthetic scene."},
        {{"A", "B"}, {}, "1", 1, true, nullptr},
        {{"A", "B"}, {}, "2", 0, true, nullptr},
        {{"A"}, {}, "9", kSyntheticIndex, true, nullptr},
        {{"A", "B"},
         {1},
         "1",
         1,
         false,
         "Capture device is used by other program or can not connect by unknown reason."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        devices.names = c.cameras;
        devices.failing = c.failing;
        // The index is written before open() so the new session reads it when connecting.
        ASSERT_TRUE(SaveSetting(settings, QStringLiteral("cap_driver_index"), QString::fromLatin1(c.saved), nullptr));
        status.clear();
        WatchSession& s = open();
        QSignalSpy changed(&s, &WatchSession::sourceChanged);
        s.connectFirstDevice();
        EXPECT_EQ(s.DriverIndex, c.index);
        EXPECT_EQ(s.source() != nullptr, c.connected);
        EXPECT_EQ(changed.size(), c.connected ? 1 : 0);
        EXPECT_EQ(status, c.status ? QStringList{QString::fromLatin1(c.status)} : QStringList());
        if (c.connected)
            EXPECT_EQ(s.state.excludeMask.width(), 0); // the arrays wait for the window's resize
    }
}

TEST_F(WatchSessionTest, AChosenDeviceIsKeptAndOneThatFailsLeavesTheConnectedOne)
{
    devices.names = {"A", "B", "C"};
    devices.failing = {2};
    WatchSession& s = open();
    s.connectFirstDevice();
    ASSERT_TRUE(s.chooseDevice(1));
    video::FrameSource* connected = s.source();
    EXPECT_EQ(connected, devices.lastCamera);
    EXPECT_EQ(s.DriverIndex, 1);
    EXPECT_EQ(GetSetting(settings, QStringLiteral("cap_driver_index"), {}), QStringLiteral("1"));

    // Device 2 fails to connect, so the source, DriverIndex and saved index all stay at device 1.
    EXPECT_FALSE(s.chooseDevice(2));
    EXPECT_EQ(s.source(), connected);
    EXPECT_EQ(s.DriverIndex, 1);
    EXPECT_EQ(GetSetting(settings, QStringLiteral("cap_driver_index"), {}), QStringLiteral("1"));

    // The settings file cannot be written: the device is connected all the same, and told.
    settings = dir.filePath(QStringLiteral("blocker/sentrova.ini"));
    // A plain file named blocker stands where the settings folder would be, so writing the setting
    // fails.
    testing_support::writeFile(dir.filePath(QStringLiteral("blocker")), "a file where a folder should be");
    WatchSession& t = open();
    ASSERT_TRUE(t.chooseDevice(0));
    ASSERT_EQ(status.size(), 1);
    // chooseDevice still returns true; a single status line tells that the index was not kept.
    EXPECT_TRUE(status.front().startsWith(QStringLiteral("The capture device could not be kept for the next start: ")));
}

TEST_F(WatchSessionTest, TheControlsFollowThePhaseAndWhatTheDeviceOffers)
{
    devices.names = {"A"};
    WatchSession& s = open();
    // Before a device only the first and last flags are set; connecting adds the third, the
    // formats.
    EXPECT_EQ(s.controls(), (WatchControls{true, false, false, false, true})); // no device yet
    s.connectFirstDevice();
    EXPECT_EQ(s.controls(), (WatchControls{true, false, true, false, true})); // formats, no controls

    // A start delay of 0 lets the watch reach FirstFrame once the events run.
    shown = texts({{"start_detect", "0"}});
    s.start(shown);
    runEvents();
    EXPECT_EQ(s.watch().phase(), MotionWatch::Phase::FirstFrame);
    // While watching, only the second flag is set; stop() gives back the idle set.
    EXPECT_EQ(s.controls(), (WatchControls{false, true, false, false, false, false}));
    s.stop();
    EXPECT_EQ(s.controls(), (WatchControls{true, false, true, false, true}));

    // A start the watch refuses leaves it idle.
    s.start(texts({{"start_detect", "0"}, {"check3", "1"}, {"txtToEmailAddress", ""}}));
    runEvents();
    EXPECT_EQ(s.watch().phase(), MotionWatch::Phase::Idle);
    EXPECT_TRUE(s.watchSettings.email);
}

TEST_F(WatchSessionTest, OnlyAFrameOfTheDevicesNewSizeResizesAndNotWhileWatching)
{
    devices.names = {"A"};
    WatchSession& s = open();
    s.connectFirstDevice();
    // resizeToSource gives the device's size and sizes the exclude mask to it.
    EXPECT_EQ(s.resizeToSource(), QSize(160, 120));
    EXPECT_EQ(s.state.excludeMask.width(), 160);

    devices.lastCamera->size = QSize(320, 240);
    // A frame resizes only when it has the device's new size, differs from the shown size and
    // detection is off; each row breaks one of these.
    struct Case {
        QSize frame;
        QSize shown;
        bool detecting;
        bool resizes;
    } cases[] = {
        {{320, 240}, {160, 120}, false, true},
        {{320, 240}, {160, 120}, true, false},
        {{320, 240}, {320, 240}, false, false},
        {{640, 480}, {160, 120}, false, false}, // not the size the device says it sends
    };
    for (const Case& c : cases) {
        s.state.Detecting = c.detecting;
        const video::Frame frame = levelFrame(c.frame.width(), c.frame.height(), 0);
        EXPECT_EQ(s.frameResizes(frame, c.shown), c.resizes) << c.frame.width() << " " << c.detecting;
    }
    s.state.Detecting = false;
    EXPECT_EQ(s.resizeToSource(), QSize(320, 240));
    EXPECT_EQ(s.state.excludeMask.width(), 320);
}

TEST_F(WatchSessionTest, HangUpRestartAndTheEndOfTheProgram)
{
    // The fake dial-up starts connected, so connectionUp() is true and the one entry is "isp".
    dialUp.link = LinkState::Connected;
    WatchSession& s = open();
    EXPECT_TRUE(s.connectionUp());
    EXPECT_EQ(s.dialUpEntries(), QStringList{QStringLiteral("isp")});
    QSignalSpy offered(&s, &WatchSession::hangUpOffered);
    s.hangUp();
    ASSERT_EQ(offered.size(), 1);
    // hangUp() offers hang-up once, with false as the signal's first argument.
    EXPECT_FALSE(offered.front().front().toBool());

    ASSERT_TRUE(SaveSetting(settings, QStringLiteral("nextnum"), QStringLiteral("12"), nullptr));
    // The picture number goes back to "0" in the file without any status text.
    s.restartPictureNumbers();
    EXPECT_EQ(GetSetting(settings, QStringLiteral("nextnum"), {}), QStringLiteral("0"));
    EXPECT_TRUE(status.isEmpty());

    s.connectFirstDevice();
    s.start(texts({{"start_detect", "0"}}));
    runEvents();
    // end() stops a running watch and hangs up the connection once, recorded as "hangup@-1".
    s.end();
    EXPECT_EQ(s.watch().phase(), MotionWatch::Phase::Idle);
    EXPECT_EQ(journal.calls, QStringList{QStringLiteral("hangup@-1")});
    EXPECT_FALSE(s.connectionUp());
}

TEST_F(WatchSessionTest, TheSavedModemIsChosenOnlyWhenItsPortIsThere)
{
    testing_support::writeFile(dir.filePath(QStringLiteral("ttyS0")), "");
    testing_support::writeFile(dir.filePath(QStringLiteral("ttyS1")), "");
    for (const auto& [saved, chosen] :
         std::vector<std::pair<const char*, int>>{{"1", 1}, {"2", -1}, {"-1", -1}, {"0", 0}}) {
        // Each round rewrites the settings file and loads it into a fresh session before
        // voiceModems() is asked.
        testing_support::writeFile(settings, QByteArray("[setting]\nvoicemodem=") + saved + "\n");
        WatchSession& s = open();
        s.settings().load();
        const ModemChoice modems = s.voiceModems();
        EXPECT_EQ(modems.ports.size(), 2);
        // A saved index is chosen only when that port exists: 1 and 0 are kept, while 2 (a third
        // port) and -1 give -1.
        EXPECT_EQ(modems.chosen, chosen) << saved;
    }
}

} // namespace
