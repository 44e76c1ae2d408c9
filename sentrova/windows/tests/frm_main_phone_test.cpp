/*
 * Tests the main window's phone settings against a FakeModem whose pseudo-terminal is linked into
 * a temporary device folder as ttyUSB0. Choosing a modem must query its classes and untick the
 * call when the reply lacks voice. The chosen modem must be stored by its port path and kept when
 * unplugged. With no modem at all the call must be disabled yet stay stored. Each window is built
 * from fake services, so dialing and the alarm go to recorders.
 */
#include "platform/testing/files.h"
#include "platform/testing/temp_home.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/tests/fake_modem.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/settings/settings_store.h"
#include "sentrova/testing/alarm_fakes.h"
#include "sentrova/testing/fake_devices.h"
#include "sentrova/windows/frm_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

class MainWindowPhoneTest : public ::testing::Test {
protected:
    testing_support::TempHome home{"sentrova"};
    QString settings = home.file("sentrova.ini");
    FakeClock clock;
    FakeDevices devices;
    RecordingAlarm alarm;
    Journal journal;
    FakeDialUp dialUp{journal};

    // The main window with the modem's pseudo-terminal as the port ttyUSB0 of `dev`.
    std::unique_ptr<frmMain> open(const FakeModem& modem, const QTemporaryDir& dev)
    {
        // The symbolic link makes the fake modem appear as a serial port in the folder the window
        // scans.
        QFile::link(modem.port(), dev.filePath(QStringLiteral("ttyUSB0")));
        return open(dev);
    }
    std::unique_ptr<frmMain> open(const QTemporaryDir& dev)
    {
        return std::make_unique<frmMain>(fakeServices(clock, devices, alarm, dialUp, settings, dev.path()));
    }
};

TEST_F(MainWindowPhoneTest, ChoosingAModemWithoutVoiceUnticksTheCall)
{
    struct Case {
        const char* classes;
        bool voice;
    };
    // The reply to AT+FCLASS=? decides the case: the class list containing 8 keeps the call
    // ticked, while the one without it unticks the call and puts the message at the start of the
    // status bar.
    for (const Case& c : {Case{"0,1,2", false}, Case{"0,1,8", true}}) {
        FakeModem modem;
        modem.classes = c.classes;
        modem.start();
        QTemporaryDir dev;
        auto w = open(modem, dev);
        ASSERT_EQ(w->Combo2->findText(dev.filePath(QStringLiteral("ttyUSB0"))), 0);
        w->Check2->setChecked(true);
        w->Combo2->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice,
        // so the test emits it to run the window's handler.
        emit w->Combo2->activated(0);
        EXPECT_EQ(w->Check2->isChecked(), c.voice) << c.classes;
        EXPECT_EQ(w->Bar1->text().startsWith(QStringLiteral("Modem Not Voice Capable")), !c.voice) << c.classes;
        EXPECT_TRUE(modem.commands().contains("AT+FCLASS=?")) << c.classes;
    }
}

TEST_F(MainWindowPhoneTest, TheModemIsKeptByItsPortAndOneThatIsGoneIsToldNotReplaced)
{
    FakeModem modem;
    modem.start();
    QTemporaryDir dev;
    testing_support::writeFile(dev.filePath(QStringLiteral("ttyS0")), "");
    const QString usb = dev.filePath(QStringLiteral("ttyUSB0"));
    // An older file keeps the list index; the USB modem comes first in the list.
    testing_support::writeFile(settings, "[setting]\nvoicemodem=0\n");
    {
        auto w = open(modem, dev);
        EXPECT_EQ(w->Combo2->currentText(), usb);
        w->close();
    }
    // Closing must store the port path in place of the list index the file held.
    EXPECT_EQ(GetSetting(settings, QStringLiteral("voicemodem"), {}), usb);

    // Unplugged: ttyS0 is now first in the list, but the modem chosen stays the USB one.
    ASSERT_TRUE(QFile::remove(usb));
    auto w = open(dev);
    EXPECT_EQ(w->Combo2->currentText(), usb);
    EXPECT_TRUE(w->Bar1->text().endsWith(QStringLiteral("The voice modem %1 is not connected.").arg(usb)))
        << qPrintable(w->Bar1->text());
    // The alarm's settings and the watch session's settings must both still name the unplugged USB
    // port, not ttyS0, which is now first in the list.
    EXPECT_EQ(AlarmSettings::from(w->settingTexts()).voiceModem, usb);
    EXPECT_EQ(watchSettingsOf(w->settingTexts(), modemPorts(dev.path())).voiceModem, usb);
    w->close();
    EXPECT_EQ(GetSetting(settings, QStringLiteral("voicemodem"), {}), usb);

    // None chosen stays none.
    w = open(dev);
    // Index -1 means no modem chosen; it must survive a close and reopen instead of falling back
    // to the first port.
    w->Combo2->setCurrentIndex(-1);
    w->close();
    w = open(dev);
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
}

// Without a modem the call cannot be chosen and is not made; a call chosen before stays
// stored for when a modem is there again.
TEST_F(MainWindowPhoneTest, WithoutAModemTheCallIsOffButStaysStored)
{
    testing_support::writeFile(settings, "[setting]\ncheck2=1\n");
    QTemporaryDir none;
    {
        auto w = open(none);
        EXPECT_EQ(w->Combo2->count(), 0);
        EXPECT_FALSE(w->Check2->isChecked());
        EXPECT_FALSE(w->Check2->isEnabled());
        EXPECT_FALSE(AlarmSettings::from(w->settingTexts()).voiceCall);
        w->close();
    }
    // check2 stays 1 in the file even though the box showed unticked and disabled.
    EXPECT_EQ(GetSetting(settings, QStringLiteral("check2"), {}), QStringLiteral("1"));

    QTemporaryDir dev;
    testing_support::writeFile(dev.filePath(QStringLiteral("ttyS0")), "");
    auto w = open(dev);
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_TRUE(w->Check2->isEnabled());
    w->Check2->setChecked(false);
    w->close();
    EXPECT_EQ(GetSetting(settings, QStringLiteral("check2"), {}), QStringLiteral("0"));
}

} // namespace
