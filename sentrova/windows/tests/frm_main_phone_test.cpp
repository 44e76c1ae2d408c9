#include "platform/testing/temp_home.h"
#include "sentrova/alarm/tests/fake_modem.h"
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
        QFile::link(modem.port(), dev.filePath(QStringLiteral("ttyUSB0")));
        return std::make_unique<frmMain>(fakeServices(clock, devices, alarm, dialUp, settings, dev.path()));
    }
};

TEST_F(MainWindowPhoneTest, ChoosingAModemWithoutVoiceUnticksTheCall)
{
    struct Case {
        const char* classes;
        bool voice;
    };
    for (const Case& c : {Case{"0,1,2", false}, Case{"0,1,8", true}}) {
        FakeModem modem;
        modem.classes = c.classes;
        modem.start();
        QTemporaryDir dev;
        auto w = open(modem, dev);
        ASSERT_EQ(w->Combo2->findText(dev.filePath(QStringLiteral("ttyUSB0"))), 0);
        w->Check2->setChecked(true);
        w->Combo2->setCurrentIndex(0);
        emit w->Combo2->activated(0);
        EXPECT_EQ(w->Check2->isChecked(), c.voice) << c.classes;
        EXPECT_EQ(w->Bar1->text().startsWith(QStringLiteral("Modem Not Voice Capable")), !c.voice) << c.classes;
        EXPECT_TRUE(modem.commands().contains("AT+FCLASS=?")) << c.classes;
    }
}

} // namespace
