#include "platform/forms/messages.h"
#include "platform/shell/help.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/files.h"
#include "platform/testing/temp_home.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/settings/secret_store.h"
#include "sentrova/settings/settings_store.h"
#include "sentrova/testing/alarm_fakes.h"
#include "sentrova/testing/fake_devices.h"
#include "sentrova/windows/capture_view.h"
#include "sentrova/windows/frm_about.h"
#include "sentrova/windows/frm_main.h"
#include "sentrova/windows/up_down.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

class MainWindowSettingsTest : public ::testing::Test {
protected:
    testing_support::TempHome home{"sentrova"};
    QString settings = home.file("sentrova.ini");
    QTemporaryDir dev;
    FakeClock clock;
    FakeDevices devices;
    RecordingAlarm alarm;
    Journal journal;
    FakeDialUp dialUp{journal};

    std::unique_ptr<frmMain> open()
    {
        return std::make_unique<frmMain>(fakeServices(clock, devices, alarm, dialUp, settings, dev.path()));
    }

    static void leave(QLineEdit* box)
    {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    }
};

TEST_F(MainWindowSettingsTest, AFirstStartShowsTheDefaults)
{
    auto w = open();
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {w->Text6, "9"},   {w->Text3, "2"}, {w->Text5, "10"}, {w->Text8, "300"}, {w->Text16, "25"},
        {w->txtEmailServer, "smtp."}, {w->Text12, "/picture.jpg"}, {w->Text7, "alarm.wav"}, {w->Text14, "hello.wav"},
        {w->txtEmailBodyOfMessage, "Invader detected at Home !!"}, {w->login_name, ""}, {w->password, ""}, {w->Text11, ""},
    };
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(box->text(), QString::fromLatin1(text)) << box->toolTip().toStdString();
    EXPECT_EQ(w->Slider1->value(), 4);
    EXPECT_EQ(w->Label16->text(), QStringLiteral("4"));
    for (QCheckBox* on : {w->Check1, w->Check4, w->Check5})
        EXPECT_TRUE(on->isChecked()) << on->text().toStdString();
    for (QCheckBox* off : {w->Check2, w->Check3, w->Check6, w->Check8})
        EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sentrova 1.0"));
    EXPECT_FALSE(w->Stop_Button->isEnabled());
    QStringList tabs;
    for (int i = 0; i < w->SSTab1->count(); ++i)
        tabs << w->SSTab1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"General", "Phone", "FTP/E-mail", "Advance"}));
}

TEST_F(MainWindowSettingsTest, TheNumericBoxesTakeDigitsOnlyAndAreRepairedWhenLeft)
{
    auto w = open();
    w->Text3->clear();
    QTest::keyClicks(w->Text3, QStringLiteral("1a-0.x0 "));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("100"));
    QTest::keyClick(w->Text3, Qt::Key_Backspace);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("10"));

    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* left;
    } cases[] = {
        {w->Text3, "0", "2"},        {w->Text3, "2", "2"},         {w->Text3, "3", "3"},
        {w->Text3, "1001", "1000"},  {w->Text3, "99999999999999999999", "1000"}, {w->Text3, "", "2"},
        {w->Text16, "99999", "25"},  {w->Text16, "-1", "25"},      {w->Text16, "9999", "9999"},
        {w->Text16, "0", "0"},       {w->Text16, "port", "25"},
        {w->Text5, "-5", "0"},       {w->Text5, "abc", "10"},      {w->Text5, "60", "59"},
        {w->Text6, "", "10"},        {w->Text6, "100", "99"},      {w->Text6, "7", "7"},
        {w->Text8, "6001", "6000"},  {w->Text8, " ", "300"},       {w->Text8, "-300", "0"},
    };
    for (const Case& c : cases) {
        c.box->setText(QString::fromLatin1(c.typed));
        leave(c.box);
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.left)) << c.box->toolTip().toStdString() << " typed " << c.typed;
    }
}

TEST_F(MainWindowSettingsTest, SettingsSurviveARestartWithThePasswordsKeptApart)
{
    testing_support::writeFile(settings, "[setting]\nsmtp_user=mailer\nnextnum=12\npsw=old plain\n");
    testing_support::writeFile(dev.filePath(QStringLiteral("ttyS0")), "");
    testing_support::writeFile(dev.filePath(QStringLiteral("ttyS1")), "");
    SettingTexts before;
    {
        auto w = open();
        w->Combo1->setEditText(QStringLiteral("Home ISP"));
        w->login_name->setText(QStringLiteral("me"));
        w->password->setText(QStringLiteral("dial pw"));
        w->Text11->setText(QStringLiteral("ftp pw"));
        w->Text6->setText(QStringLiteral("3"));
        w->Text3->setText(QStringLiteral("30"));
        w->Text5->setText(QStringLiteral("0"));
        w->Text8->setText(QStringLiteral("1500"));
        w->Text16->setText(QStringLiteral("587"));
        w->Text9->setText(QStringLiteral("ftp.example.org"));
        w->Text12->setText(QStringLiteral("/cam/now.jpg"));
        w->txtToEmailAddress->setText(QStringLiteral("owner@example.org"));
        w->txtEmailBodyOfMessage->setText(QStringLiteral("Somebody, = \"at\" home; ñ"));
        w->Text13->setText(QStringLiteral("555 0101"));
        w->Text7->setText(QStringLiteral("/sounds/siren.wav"));
        w->Slider1->setValue(8);
        w->Check1->setChecked(false);
        w->Check2->setChecked(true);
        w->Check8->setCheckState(Qt::PartiallyChecked);
        w->Combo2->setCurrentIndex(1);
        before = w->settingTexts();
        // The alarm reads the tabs as they stand.
        const AlarmSettings alarmReads = AlarmSettings::from(before);
        EXPECT_EQ(alarmReads.password, QStringLiteral("dial pw"));
        EXPECT_EQ(alarmReads.smtpPort, 587);
        EXPECT_EQ(alarmReads.voiceModem, dev.filePath(QStringLiteral("ttyS1")));
        EXPECT_EQ(alarmReads.smtpUser, QStringLiteral("mailer"));
        EXPECT_TRUE(alarmReads.voiceCall);
        EXPECT_FALSE(alarmReads.alarmSound || alarmReads.ftp);
        // The alarm keeps the picture number as it saves each picture.
        QString reason;
        ASSERT_TRUE(SaveSetting(settings, QStringLiteral("nextnum"), QStringLiteral("13"), &reason));
        w->close();
    }
    const QByteArray file = testing_support::readFile(settings);
    EXPECT_FALSE(file.contains("dial pw"));
    EXPECT_FALSE(file.contains("ftp pw"));
    EXPECT_FALSE(file.contains("old plain"));
    EXPECT_EQ(GetSecret(settings, QStringLiteral("psw")), QStringLiteral("dial pw"));
    EXPECT_EQ(GetSecret(settings, QStringLiteral("fpassword")), QStringLiteral("ftp pw"));
    EXPECT_EQ(GetSetting(settings, QStringLiteral("nextnum"), {}), QStringLiteral("13"));
    EXPECT_EQ(GetSetting(settings, QStringLiteral("smtp_user"), {}), QStringLiteral("mailer"));
    EXPECT_EQ(GetSetting(settings, QStringLiteral("check8"), {}), QStringLiteral("2"));

    auto again = open();
    SettingTexts after = again->settingTexts();
    before.remove(QStringLiteral("nextnum"));
    after.remove(QStringLiteral("nextnum"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(again->Combo2->currentText(), dev.filePath(QStringLiteral("ttyS1")));
}

TEST_F(MainWindowSettingsTest, SettingsThatCannotBeKeptAreToldOnClose)
{
    forms::MessageScript messages;
    testing_support::writeFile(home.file("blocker"), "a file where a folder should be");
    settings = home.file("blocker/sentrova.ini");
    auto w = open();
    w->close();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.lastPrompt().startsWith(QStringLiteral("The settings could not be saved: ")));
}

TEST_F(MainWindowSettingsTest, StartUpOffersTheHangUpForAConnectionAlreadyUpAndCloseHangsUp)
{
    testing_support::writeFile(settings, "[setting]\nisp=Saved entry\n");
    for (LinkState link : {LinkState::None, LinkState::Connected}) {
        dialUp.link = link;
        journal.calls.clear();
        auto w = open();
        EXPECT_EQ(w->ARButton5->isEnabled(), link == LinkState::Connected);
        EXPECT_EQ(w->Command5->isEnabled(), link == LinkState::Connected);
        // The phone book fills the list; the saved entry stays chosen.
        ASSERT_EQ(w->Combo1->count(), 1);
        EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("isp"));
        EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Saved entry"));
        w->close();
        EXPECT_TRUE(journal.calls.contains(QStringLiteral("hangup@-1")));
    }
}

TEST_F(MainWindowSettingsTest, TheSliderAndTheUpDownShowOneSensitivity)
{
    auto w = open();
    w->Slider1->setValue(7);
    EXPECT_EQ(w->Label16->text(), QStringLiteral("7"));
    EXPECT_EQ(w->UpDown2->value(), 7);
    struct Step {
        QToolButton* button;
        int times;
        int expected;
    } steps[] = {{w->UpDown2->upButton(), 1, 8}, {w->UpDown2->upButton(), 3, 9}, {w->UpDown2->downButton(), 12, 0}};
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i)
            s.button->click();
        EXPECT_EQ(w->Slider1->value(), s.expected);
        EXPECT_EQ(w->Label16->text(), QString::number(s.expected));
    }
    // The arrows beside the start delay step its number.
    w->Text3->setText(QStringLiteral("5"));
    w->UpDown1->upButton()->click();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("6"));
}

TEST_F(MainWindowSettingsTest, TheWindowKeepsItsMinimumAndTheTabsAtTheRightEdge)
{
    auto w = open();
    w->show();
    w->resize(50, 50);
    QCoreApplication::processEvents();
    EXPECT_GE(w->centralWidget()->width(), w->SSTab1->width() + w->capwnd->width());
    EXPECT_GE(w->SSTab1->height(), 249);

    w->resize(1200, 900);
    QCoreApplication::processEvents();
    const QRect tabs = w->SSTab1->geometry();
    EXPECT_LE(w->centralWidget()->width() - tabs.right(), 12);
    const QRect picture = w->capwnd->geometry();
    EXPECT_NEAR(picture.center().x(), tabs.left() / 2, 12);
}

TEST_F(MainWindowSettingsTest, HelpOpensTheBookAndTheAboutLinkOnlyTheWebAddress)
{
    shell::RecordingShell shell;
    auto w = open();
    w->mnuhelp_file->trigger();
    const auto help = shell.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_FALSE(shell::helpPage(help.front().book, help.front().context).isEmpty());

    frmAbout about(w.get());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sentrova About"));
    QTest::mouseClick(about.lblAbout.at(1), Qt::LeftButton);
    EXPECT_TRUE(shell.callsOf(shell::RecordingShell::Call::OpenUrl).empty());
    QTest::mouseClick(about.lblAbout.at(4), Qt::LeftButton);
    const auto opened = shell.callsOf(shell::RecordingShell::Call::OpenUrl);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().url, QUrl(frmAbout::webAddress()));
}

} // namespace
