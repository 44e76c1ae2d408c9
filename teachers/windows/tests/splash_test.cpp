/*
 * Tests the splash window both at start-up, where one tick opens the main window on the last
 * session's schedule, and as the About box, where ticks shrink it away and restore it. The
 * animation is checked step by step in twips, with 15 twips taken per pixel.
 */
#include "teachers/timetable/main_window.h"
#include "teachers/timetable/schedule_data.h"
#include "teachers/timetable/tests/window_fixture.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/frm_splash.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

using teachers_test::chosen;
using teachers_test::TeachersTest;
using namespace teachers;

// Each test gets a main window, and the splash is stepped by hand instead of waiting on its timer.
class SplashTest : public TeachersTest {
protected:
    SplashTest() { installMainWindow(); }
    ~SplashTest() override
    {
        // showAbout may have made the splash a child of the main window. Destroying it first means
        // deleting the main window cannot free it a second time.
        splash.reset(); // the About box may belong to the main window by now
        delete Program::instance().emploiForm();
    }

    // Starts the program as its start-up window does.
    EmploiForm* startUp()
    {
        // Form_Load and one explicit tick take the place of the 1 ms timer, so start-up finishes
        // before the test checks it.
        splash = std::make_unique<frmSplash>();
        splash->Form_Load();
        EXPECT_EQ(splash->TmrHide->Tag, QStringLiteral("Splash"));
        EXPECT_TRUE(splash->TmrHide->isActive());
        EXPECT_EQ(mousePointer(), 13);
        splash->show();
        splash->TmrHide_Timer();
        EXPECT_EQ(splash->TmrHide->Tag, QString());
        EXPECT_FALSE(splash->TmrHide->isActive());
        EXPECT_TRUE(splash->isHidden());
        EXPECT_EQ(mousePointer(), 0);
        return Program::instance().emploiForm();
    }

    std::unique_ptr<frmSplash> splash;
};

TEST_F(SplashTest, StartUpOpensTheScheduleOfTheLastSession)
{
    // The apostrophes check that a name with quote characters is still found when reopened.
    const qint64 s = addSchedule(QStringLiteral("O'Neil's week"));
    addSchedule(QStringLiteral("Other"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    db::Database d = open();
    storeLastSchedule(d, QStringLiteral("O'Neil's week"));

    EmploiForm* main = startUp();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(chosen(main->DBComboSched), QStringLiteral("O'Neil's week"));
    EXPECT_EQ(main->grid().schedule(), s);
    EXPECT_EQ(main->Brique.size(), 2u);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SplashTest, NoLastScheduleOpensAnEmptyWeek)
{
    addSchedule(QStringLiteral("Week"));
    EmploiForm* main = startUp();
    EXPECT_EQ(chosen(main->DBComboSched), QString());
    EXPECT_FALSE(main->DBCombo2->box()->isEnabled());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SplashTest, ALastScheduleThatIsGoneLeavesNoScheduleChosen)
{
    addSchedule(QStringLiteral("Week"));
    db::Database d = open();
    storeLastSchedule(d, QStringLiteral("Deleted long ago"));
    EmploiForm* main = startUp();
    EXPECT_EQ(chosen(main->DBComboSched), QString());
    // A stored name that no longer matches any schedule leaves the week grid with no schedule id
    // and raises no message.
    EXPECT_EQ(main->grid().schedule(), std::nullopt);
}

TEST_F(SplashTest, AboutBoxShrinksAwayAndComesBackWhole)
{
    splash = std::make_unique<frmSplash>();
    const QSize screen = splash->screen()->geometry().size();
    // The expected home rectangle is worked out from the pixel screen size at 15 twips per pixel,
    // with the same centring offsets the window uses.
    const QRect home((screen.width() * 15 - 7485) / 2, (screen.height() * 15 - 4035) / 2, 7480, 4080);
    EXPECT_EQ(splash->twipsGeometry(), home);
    EXPECT_EQ(leftTwips(splash->imgLogo), 330);
    EXPECT_EQ(topTwips(splash->imgLogo), 1875);

    // Not in start-up mode any more: a click starts the animation.
    splash->TmrHide->Tag.clear();
    splash->show();
    splash->TmrHide_Timer();
    // One step: the left edge moves by 220 and the width drops by 440 (7480 to 7040). The logo
    // moves from (330, 1875) to (290, 1715).
    EXPECT_EQ(splash->twipsGeometry(), QRect(home.left() + 220, home.top() + 120, 7040, 3840));
    EXPECT_EQ(leftTwips(splash->imgLogo), 290);
    EXPECT_EQ(topTwips(splash->imgLogo), 1715);
    // Sixteen more steps make 17 in all. 17 × 440 = 7480 and 17 × 240 = 4080, so both sides reach
    // exactly 0 while the window stays shown.
    for (int tick = 2; tick <= 17; ++tick)
        splash->TmrHide_Timer();
    EXPECT_EQ(splash->twipsGeometry().width(), 0);
    EXPECT_EQ(splash->twipsGeometry().height(), 0);
    EXPECT_FALSE(splash->isHidden());
    // The timer is started by hand, so the test can see the 18th tick stop it, hide the window and
    // restore the full rectangle and logo position.
    splash->TmrHide->start();
    splash->TmrHide_Timer();
    EXPECT_TRUE(splash->isHidden());
    EXPECT_FALSE(splash->TmrHide->isActive());
    EXPECT_EQ(splash->twipsGeometry(), home);
    EXPECT_EQ(leftTwips(splash->imgLogo), 330);
    EXPECT_EQ(topTwips(splash->imgLogo), 1875);
}

TEST_F(SplashTest, AboutMenuShowsTheBoxUntilAKeyMakesItShrink)
{
    addSchedule(QStringLiteral("Week"));
    EmploiForm* main = startUp();
    bool modal = false;
    // The callback runs once the About box is shown modally. The key it sends starts the real
    // timer, which runs every step until the box hides and exec returns.
    teachers_test::runOnModal([&](QWidget* w) {
        modal = w == splash.get();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(w, &key);
    });
    main->MenuAbout_Click(); // returns once the animation has hidden the box
    EXPECT_TRUE(modal);
    EXPECT_TRUE(splash->isHidden());
    EXPECT_EQ(splash->twipsGeometry().width(), 7480);
}
