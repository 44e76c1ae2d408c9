/*
 * Exercises the main watch window frmMain against fakes: a clock, capture devices, a recording
 * alarm and a scripted message box, with the settings file kept in a temporary home folder. Each
 * test calls open() to build a fresh window over these shared fixtures, then drives menus and
 * buttons and checks the controls, the saved settings and the watch session. Frames from the
 * synthetic source arrive only when a test calls deliverNext(), so each step of detection can be
 * checked between frames.
 */
#include "platform/forms/messages.h"
#include "platform/settings/language.h"
#include "platform/testing/files.h"
#include "platform/testing/temp_home.h"
#include "platform/video/synthetic_source.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/detection/capture_devices.h"
#include "sentrova/settings/settings_store.h"
#include "sentrova/testing/fake_devices.h"
#include "sentrova/testing/fakes.h"
#include "sentrova/windows/capture_view.h"
#include "sentrova/windows/frm_area.h"
#include "sentrova/windows/frm_main.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

class FrmMainTest : public ::testing::Test {
protected:
    // Temporary home folder for the run; the settings file, the snapshot and any blocking file or
    // folder are made inside it.
    testing_support::TempHome home{"sentrova"};
    QString settings = home.file("sentrova.ini");
    // Records every message the window shows, with its prompt, title and style, so tests can count
    // and read them.
    forms::MessageScript messages;
    FakeClock clock;
    FakeDevices devices;
    RecordingAlarm alarm;
    // Replaced on each open(), which destroys the earlier window; this lets a loop reopen the
    // window over the same fakes.
    std::unique_ptr<frmMain> window;

    frmMain& open()
    {
        // Set before the window exists so that alarm times are read from the fake clock.
        alarm.clock = &clock;
        window = std::make_unique<frmMain>(Services{&clock, &devices, &alarm, settings});
        window->Text3->setText(QStringLiteral("0"));
        return *window;
    }

    void runEvents()
    {
        // Several passes, so that events posted by handlers run during an earlier pass are handled
        // too.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Gives the menu keys in iteration order; without a camera this is {0, kSyntheticIndex}.
    QList<int> menuIndexes() const
    {
        QList<int> list;
        for (const auto& [i, item] : window->mnuDriver)
            list.append(i);
        return list;
    }

    // -1 when no driver item is checked.
    int checkedDriver() const
    {
        for (const auto& [i, item] : window->mnuDriver)
            if (item->isChecked())
                return i;
        return -1;
    }

    // True if any of the three controls that change the format is enabled; all three must be off
    // while detecting.
    bool formatChangeOffered() const
    {
        return window->mnuFormat->isEnabled() || window->ARButton6->isEnabled() || window->mnucd->isEnabled();
    }
};

TEST_F(FrmMainTest, WithoutACameraTheSyntheticSceneStandsIn)
{
    frmMain& w = open();
    EXPECT_EQ(w.windowTitle(), "Sentrova 1.0");
    EXPECT_EQ(w.Bar1->text(), "No capture hardware detected; showing the synthetic scene.");
    EXPECT_EQ(menuIndexes(), (QList<int>{0, kSyntheticIndex}));
    EXPECT_EQ(w.mnuDriver[0]->text(), "<none>");
    EXPECT_FALSE(w.mnuDriver[0]->isEnabled());
    EXPECT_EQ(checkedDriver(), kSyntheticIndex);
    EXPECT_TRUE(w.Start_Button->isEnabled());
    EXPECT_FALSE(w.Stop_Button->isEnabled());
    EXPECT_TRUE(w.mnuFormat->isEnabled());
    EXPECT_FALSE(w.mnuDisplay->isEnabled());
    // Both the view and the exclude mask take the synthetic frame size of 160 by 120.
    EXPECT_EQ(w.capwnd->size(), QSize(160, 120));
    EXPECT_EQ(w.session().state.excludeMask.width(), 160);
}

// A program folder that cannot be made (a file stands where it should be) is told as the
// program starts, not first by an alarm that cannot be saved.
TEST_F(FrmMainTest, AProgramFolderThatIsAFileIsToldAtStart)
{
    const QString blocked = home.file("sentrova");
    testing_support::writeFile(blocked, "a file");
    // The home variable is read only while the window is built, so it is put back straight after
    // open() and later tests see the earlier value.
    const QByteArray previous = qgetenv("SENTROVA_HOME");
    qputenv("SENTROVA_HOME", QFile::encodeName(blocked));
    open();
    qputenv("SENTROVA_HOME", previous);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.lastPrompt(),
              "There is no program folder for the pictures and the log: " + blocked + " ("
                  + settings::systemReason(ENOTDIR) + "). No alarm can be saved.");
    EXPECT_EQ(messages.shown()[0].style, forms::vbExclamation);
    EXPECT_EQ(messages.shown()[0].title, "Sentrova");
    // With no folder the session keeps an empty folder path instead of the file's path.
    EXPECT_TRUE(window->session().folder().isEmpty());
}

TEST_F(FrmMainTest, TheSavedDeviceIsConnectedWhenItIsThere)
{
    struct Case {
        QStringList cameras;
        const char* saved;
        int connected;
    };
    // Expected outcomes: with two cameras "5" falls back to camera 0 and "1" keeps camera 1; with
    // one camera "9" gives the synthetic source; an empty value gives camera 0; "0.6" gives camera
    // 1.
    const std::vector<Case> cases = {
        {{"Cam A", "Cam B"}, "5", 0}, {{"Cam A", "Cam B"}, "1", 1},   {{"Cam A"}, "9", kSyntheticIndex},
        {{"Cam A"}, "", 0},           {{"Cam A", "Cam B"}, "0.6", 1},
    };
    for (const Case& c : cases) {
        devices.names = c.cameras;
        // The index is saved before each open() because the window reads it only at start.
        ASSERT_TRUE(SaveSetting(settings, "cap_driver_index", c.saved, nullptr));
        open();
        EXPECT_EQ(checkedDriver(), c.connected) << c.saved;
        EXPECT_EQ(window->session().DriverIndex, c.connected) << c.saved;
        // With any camera present, key 0 carries the first camera's name rather than the
        // placeholder.
        EXPECT_EQ(window->mnuDriver[0]->text(), "Cam A");
    }
}

TEST_F(FrmMainTest, ChoosingADeviceConnectsItAndKeepsItForTheNextStart)
{
    devices.names = {"Cam A", "Cam B", "Cam C"};
    // Camera 2 will fail to connect, to test the failure path.
    devices.failing = {2};
    frmMain& w = open();
    EXPECT_EQ(checkedDriver(), 0);
    w.mnuDriver[1]->trigger();
    EXPECT_EQ(checkedDriver(), 1);
    EXPECT_EQ(GetSetting(settings, "cap_driver_index", ""), "1");
    // The session reads from the camera the fake made last, that is the one just connected.
    EXPECT_EQ(w.session().source(), devices.lastCamera);

    w.mnuDriver[2]->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.lastPrompt(), "could not connect to capture driver");
    EXPECT_EQ(messages.shown()[0].title, "Sentrova");
    EXPECT_EQ(messages.shown()[0].style, forms::vbInformation);
    // A failed connection leaves the check and the saved index on the device that worked before.
    EXPECT_EQ(checkedDriver(), 1);
    EXPECT_EQ(GetSetting(settings, "cap_driver_index", ""), "1");
}

// Every Detect item and both Start buttons run what their captions name; while detection
// runs the format and the device cannot change.
TEST_F(FrmMainTest, MenuItemsAndButtonsRunTheActionTheyName)
{
    frmMain& w = open();
    // The menu item and both Start buttons are each put through the same start, watch and stop
    // cycle.
    for (const auto& start : std::vector<std::function<void()>>{
             [&] { w.mnustart->trigger(); }, [&] { w.Start_Button->click(); }, [&] { w.Command1->click(); }}) {
        start();
        runEvents();
        // Watching begins only once a first frame is in; until then the phase stays at FirstFrame.
        EXPECT_EQ(w.session().watch().phase(), MotionWatch::Phase::FirstFrame);
        EXPECT_TRUE(w.Stop_Button->isEnabled());
        EXPECT_TRUE(w.Command4->isEnabled());
        EXPECT_FALSE(w.Start_Button->isEnabled());
        EXPECT_FALSE(formatChangeOffered());
        EXPECT_FALSE(w.SSTab1->isEnabled());
        devices.lastSynthetic->deliverNext();
        EXPECT_EQ(w.session().watch().phase(), MotionWatch::Phase::Watching);
        EXPECT_TRUE(w.session().state.Detecting);
        // On starting, the last alarm time is set 600 seconds, ten minutes, before the clock's
        // present time.
        EXPECT_EQ(w.session().state.LastAlarmTime, clock.now().addSecs(-600));
        EXPECT_FALSE(formatChangeOffered());
        // The alarm reads the settings as they stand: they cannot change while watching.
        EXPECT_FALSE(w.SSTab1->isEnabled());
        EXPECT_FALSE(w.Text5->isEnabled());
        w.mnustop->trigger();
        EXPECT_TRUE(w.SSTab1->isEnabled());
        EXPECT_TRUE(w.Text5->isEnabled());
        EXPECT_FALSE(w.session().state.Detecting);
        EXPECT_TRUE(w.Start_Button->isEnabled());
        EXPECT_TRUE(w.mnuFormat->isEnabled());
        EXPECT_TRUE(w.mnucd->isEnabled());
    }
    // The plain Stop button as well.
    w.Command1->click();
    runEvents();
    w.Command4->click();
    EXPECT_EQ(w.session().watch().phase(), MotionWatch::Phase::Idle);

    // "Select Exclude Area" opens the exclusion editor on the current frame.
    devices.lastSynthetic->deliverNext();
    // A frame is delivered first so the snapshot has something to save; the snapshot file goes to
    // s.bmp in the home folder.
    w.mnusea->trigger();
    ASSERT_TRUE(w.editor());
    EXPECT_EQ(w.editor()->Picture1->size(), QSize(160, 120));
    EXPECT_TRUE(QFile::exists(home.file("s.bmp")));
    w.editor()->Command2->click();
    // Closing the editor with its Command2 removes the snapshot file again.
    EXPECT_FALSE(QFile::exists(home.file("s.bmp")));
}

TEST_F(FrmMainTest, ASnapshotThatCannotBeMadeSaysSoAndOpensNoEditor)
{
    frmMain& w = open();
    // With no frame yet the snapshot fails; the status bar tells why and no editor opens.
    w.Exclude_Button->click(); // no frame has come yet
    EXPECT_FALSE(w.editor());
    EXPECT_TRUE(w.Bar1->text().startsWith("Cannot take a snapshot for the exclude area: "))
        << w.Bar1->text().toStdString();

    // A folder in the way of the file: the write fails.
    devices.lastSynthetic->deliverNext();
    // A folder named s.bmp makes writing the snapshot fail even though a frame is now present.
    ASSERT_TRUE(QDir(home.path()).mkdir("s.bmp"));
    w.Command2->click();
    EXPECT_FALSE(w.editor());
    EXPECT_TRUE(w.Bar1->text().startsWith("Cannot take a snapshot for the exclude area: "));
    // The folder in the way is left as it was.
    EXPECT_TRUE(QFileInfo(home.file("s.bmp")).isDir());
}

TEST_F(FrmMainTest, AFormatChangeMakesTheArraysAnewAndKeepsTheArea)
{
    devices.names = {"Cam A"};
    frmMain& w = open();
    // The mask and the area are both set over the same 10 by 10 corner before the format changes.
    w.session().state.excludeMask.exclude(0, 0, 10, 10);
    w.session().area = ExclusionArea{0, 0, 10, 10};
    devices.lastCamera->size = QSize(320, 240);
    w.ResizeCaptureWindow();
    EXPECT_EQ(w.capwnd->size(), QSize(320, 240));
    // The mask is made anew at the new width, so the corner is watched again while the stored area
    // keeps AreaX2 = 10.
    EXPECT_EQ(w.session().state.excludeMask.width(), 320);
    EXPECT_TRUE(w.session().state.excludeMask.watched(0, 0));
    EXPECT_EQ(w.session().area.AreaX2, 10);
}

TEST_F(FrmMainTest, TheWindowFollowsTheFormatBothWaysAndStaysOnTheScreen)
{
    devices.names = {"Cam A"};
    frmMain& w = open();
    // Shown so that the window has a screen and a frame geometry to check.
    w.show();
    const QRect screen = w.screen()->availableGeometry();
    devices.lastCamera->size = QSize(320, 240);
    w.ResizeCaptureWindow();
    runEvents();
    const QSize small = w.size();
    EXPECT_EQ(w.capwnd->size(), QSize(320, 240));

    w.move(screen.center());
    // The frame is twice the screen's width with height 9/8 of it: 2W by 9W/8, a 16:9 shape too
    // large for any screen.
    devices.lastCamera->size = QSize(screen.width() * 2, screen.width() * 9 / 8);
    w.ResizeCaptureWindow();
    runEvents();
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
                                                    << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    EXPECT_GT(w.capwnd->width(), 320);
    // The view is scaled down to fit the screen, keeping 16:9 to within one pixel.
    EXPECT_NEAR(w.capwnd->width() * 9.0 / 16, w.capwnd->height(), 1.0);
    EXPECT_EQ(w.session().state.excludeMask.width(), screen.width() * 2); // detection keeps the whole frame

    devices.lastCamera->size = QSize(320, 240);
    w.ResizeCaptureWindow();
    runEvents();
    EXPECT_EQ(w.capwnd->size(), QSize(320, 240));
    // Going back to 320 by 240 gives back the window size recorded at the small format.
    EXPECT_EQ(w.size(), small);
}

// The synthetic source end to end: frames at 10 a second, the clock moving with them.
TEST_F(FrmMainTest, TheSyntheticSceneRaisesAnAlarmOnTheBoxAndNoneOnNoise)
{
    struct Case {
        const char* what;
        video::SyntheticScene scene;
        bool alarm;
    };
    const std::vector<Case> cases = {
        {"still, then a box crossing", video::SyntheticScene({{2000, false, 0, 0, 0}, {3000, true, 0, 0, 0}}, false),
         true},
        {"still, then noise", video::SyntheticScene({{1000, false, 0, 0, 0}, {5000, false, 10, 0, 0}}, false), false},
        {"still only", video::SyntheticScene::still(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devices.scene = c.scene;
        // The alarm fake is shared by all cases, so its records are cleared before each one.
        alarm.levels.clear();
        alarm.times.clear();
        // The clock starts at 3600 seconds, 01:00:00, so the alarm time can be checked against the
        // scene.
        clock.setSecondsOfDay(3600);
        frmMain& w = open();
        w.Start_Button->click();
        runEvents();
        // 50 frames, 100 ms apart, cover five seconds of the scene.
        for (int frame = 0; frame < 50; ++frame) {
            devices.lastSynthetic->deliverNext();
            clock.advanceMs(100);
        }
        EXPECT_EQ(!alarm.levels.empty(), c.alarm);
        if (c.alarm) {
            EXPECT_GE(alarm.levels.front(), w.session().watchSettings.sensitivity);
            // The first alarm must come no earlier than 01:00:02, two seconds after the start.
            EXPECT_GE(alarm.times.front(), QDateTime(clock.now().date(), QTime(1, 0, 2))); // not before the box
        }
        // The motion level shows both as text and on the progress bar.
        EXPECT_EQ(w.Text1->text(), QString::number(w.session().state.MotionLevel));
        EXPECT_EQ(w.ProgressBar1->value(), w.session().state.MotionLevel);
        w.close();
    }
}

} // namespace
