/*
 * Tests the main window's settings tabs through fakes over a temporary home and device folder. The
 * tests cover the defaults on a first start, the repair of numeric boxes when they lose focus, and
 * the round trip of settings through the ini file with passwords moved to the secret store. They
 * also cover the plain-password boxes beside each server, the one-line status bar, a failing save,
 * hang-up at start and close, the linked sensitivity controls, layout limits, and the help and
 * about links. Each test opens its own window with open(). leave sends a FocusOut event straight
 * to a box, so its repair runs without any real change of focus.
 */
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
#include "sentrova/windows/status_label.h"
#include "sentrova/windows/up_down.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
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
        {w->Text6, "9"},
        {w->Text3, "2"},
        {w->Text5, "10"},
        {w->Text8, "300"},
        {w->Text16, "25"},
        {w->txtEmailServer, "smtp."},
        {w->Text12, "/picture.jpg"},
        {w->Text7, "alarm.wav"},
        {w->Text14, "hello.wav"},
        {w->txtEmailBodyOfMessage, "Invader detected at Home !!"},
        {w->login_name, ""},
        {w->password, ""},
        {w->Text11, ""},
    };
    // Each box's tool tip identifies it in a failure message.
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
    // keyClicks sends each character as a key press, and only the digits reach the box, so
    // "1a-0.x0 " leaves 100.
    w->Text3->clear();
    QTest::keyClicks(w->Text3, QStringLiteral("1a-0.x0 "));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("100"));
    QTest::keyClick(w->Text3, Qt::Key_Backspace);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("10"));

    // Each case sets a text and leaves the box. A number past a limit becomes that limit (Text3:
    // 1001 gives 1000, and a 20-digit number also gives 1000). An empty or non-number text becomes
    // the box's stated text (Text3: empty gives 2). For Text16 both 99999 and -1 give 25, while
    // Text5 -5 gives 0 and Text8 -300 gives 0.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* left;
    } cases[] = {
        {w->Text3, "0", "2"},
        {w->Text3, "2", "2"},
        {w->Text3, "3", "3"},
        {w->Text3, "1001", "1000"},
        {w->Text3, "99999999999999999999", "1000"},
        {w->Text3, "", "2"},
        {w->Text16, "99999", "25"},
        {w->Text16, "-1", "25"},
        {w->Text16, "9999", "9999"},
        {w->Text16, "0", "0"},
        {w->Text16, "port", "25"},
        {w->Text5, "-5", "0"},
        {w->Text5, "abc", "10"},
        {w->Text5, "60", "59"},
        {w->Text6, "", "10"},
        {w->Text6, "100", "99"},
        {w->Text6, "7", "7"},
        {w->Text8, "6001", "6000"},
        {w->Text8, " ", "300"},
        {w->Text8, "-300", "0"},
    };
    for (const Case& c : cases) {
        // setText skips the key filter, so texts such as "-1", "port" and " " reach the repair on
        // leaving as they stand.
        c.box->setText(QString::fromLatin1(c.typed));
        leave(c.box);
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.left)) << c.box->toolTip().toStdString() << " typed " << c.typed;
    }
}

TEST_F(MainWindowSettingsTest, SettingsSurviveARestartWithThePasswordsKeptApart)
{
    // The file starts with a plain psw, which must be gone after close; smtp_user and nextnum are
    // set only in the file and must survive the save.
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
        // The partial state is stored as 2, which is checked after close.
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
        // nextnum is written behind the window, as the alarm does, and the window's save on close
        // must not overwrite 13 with the 12 it read. nextnum is then left out of the comparison
        // after reopening.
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
    // The voice modem comes back as ttyS1 by its path, not by its position in the list.
    EXPECT_EQ(again->Combo2->currentText(), dev.filePath(QStringLiteral("ttyS1")));
}

TEST_F(MainWindowSettingsTest, BesideEachServerTheTabShowsWhetherItsPasswordMayGoUnencrypted)
{
    // Written by hand for an older version: no TLS asked for, nothing said of the password.
    testing_support::writeFile(settings, "[setting]\nsmtp_starttls=0\nftp_tls=0\nsmtp_user=mailer\n");
    {
        auto w = open();
        for (const auto& [server, plain] :
             {std::pair{w->Text9, w->ftpPlainPassword}, std::pair{w->txtEmailServer, w->smtpPlainPassword}}) {
            SCOPED_TRACE(plain->text().toStdString());
            EXPECT_EQ(plain->text(), QStringLiteral("Allow unencrypted password"));
            EXPECT_FALSE(plain->isChecked());
            // The row right under the server's box, on the FTP/E-mail tab.
            auto* form = qobject_cast<QFormLayout*>(server->parentWidget()->layout());
            ASSERT_NE(form, nullptr);
            int serverRow = -1, plainRow = -1;
            QFormLayout::ItemRole role;
            form->getWidgetPosition(server, &serverRow, &role);
            form->getWidgetPosition(plain, &plainRow, &role);
            EXPECT_EQ(plainRow, serverRow + 1);
            // widget(2) is the FTP/E-mail tab, the third in the order the first test lists.
            EXPECT_TRUE(w->SSTab1->widget(2)->isAncestorOf(plain));
        }
        // With both keys absent from the file, AlarmSettings reads the plain-password choices as
        // false.
        const AlarmSettings safe = AlarmSettings::from(w->settingTexts());
        EXPECT_FALSE(safe.ftpPlainPassword);
        EXPECT_FALSE(safe.smtpPlainPassword);

        w->ftpPlainPassword->setChecked(true);
        w->smtpPlainPassword->setChecked(true);
        const AlarmSettings chosen = AlarmSettings::from(w->settingTexts());
        EXPECT_TRUE(chosen.ftpPlainPassword);
        EXPECT_TRUE(chosen.smtpPlainPassword);
        w->close();
    }
    // Ticking writes both keys as 1 and leaves the unrelated smtp_user as it was.
    EXPECT_EQ(GetSetting(settings, QStringLiteral("ftp_plain_password"), {}), QStringLiteral("1"));
    EXPECT_EQ(GetSetting(settings, QStringLiteral("smtp_plain_password"), {}), QStringLiteral("1"));
    EXPECT_EQ(GetSetting(settings, QStringLiteral("smtp_user"), {}), QStringLiteral("mailer"));
    auto again = open();
    EXPECT_TRUE(again->ftpPlainPassword->isChecked());
    EXPECT_TRUE(again->smtpPlainPassword->isChecked());
}

TEST_F(MainWindowSettingsTest, ALongStatusIsCutAtTheEdgeAndWholeInItsToolTip)
{
    auto w = open();
    w->show();
    w->resize(700, 500);
    QCoreApplication::processEvents();
    // The size is taken after show and resize have been processed, so any later change can come
    // only from the status text.
    const QSize before = w->size();
    const QString text = QStringLiteral("The mail was not sent: the server refused the recipient: 550 5.1.1 ")
        + QString(300, QLatin1Char('x')) + QStringLiteral(" end");
    w->Bar1->setText(text);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), before); // the window does not grow for it
    auto* bar = qobject_cast<StatusLabel*>(w->Bar1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), text);
    // 0x2026 is the ellipsis that elidedText puts where it cuts.
    EXPECT_TRUE(bar->shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->shownText()), bar->width());
    // The same help event is sent again after the text changes to the two-line one.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(bar, &help);
    EXPECT_EQ(QToolTip::text(), text);
    QToolTip::hideText();

    w->Bar1->setText(QStringLiteral("Finish Upload"));
    EXPECT_EQ(bar->shownText(), QStringLiteral("Finish Upload"));
    // The height with a short one-line text is the baseline that the two-line text must not
    // exceed.
    const int oneLine = bar->minimumSizeHint().height();

    // Failures told together stand on one line, which does not grow, each on its own in the
    // tool tip.
    const QString failures = QStringLiteral("The mail was not sent: 550\nThe upload failed: 530");
    w->Bar1->setText(failures);
    EXPECT_EQ(bar->minimumSizeHint().height(), oneLine);
    EXPECT_EQ(bar->sizeHint().height(), oneLine);
    EXPECT_EQ(bar->shownText(), QStringLiteral("The mail was not sent: 550 | The upload failed: 530"));
    QCoreApplication::sendEvent(bar, &help);
    EXPECT_EQ(QToolTip::text(), failures);
    QToolTip::hideText();
}

TEST_F(MainWindowSettingsTest, SettingsThatCannotBeKeptAreToldOnClose)
{
    forms::MessageScript messages;
    // A plain file named blocker makes blocker/sentrova.ini impossible to create, so the save on
    // close fails and exactly one message must be shown.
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
    // With no link the hang-up controls start disabled, and with a link already up they start
    // enabled. Either way closing must record the call "hangup@-1".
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
    // The sensitivity stays within 0 to 9. From 7 one up-click gives 8, three more stop at 9, and
    // twelve down-clicks stop at 0. The slider and the label follow each step.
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
    // Shrinking to 50 by 50 must not squeeze the tabs below their minimum height or make them
    // overlap the capture view.
    w->resize(50, 50);
    QCoreApplication::processEvents();
    EXPECT_GE(w->centralWidget()->width(), w->SSTab1->width() + w->capwnd->width());
    EXPECT_GE(w->SSTab1->height(), 249);

    // At 1200 by 900 the tabs must lie within 12 pixels of the right edge, with the picture
    // centred in the space to their left.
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
    // The recorded help call must name a book and context that helpPage resolves to a non-empty
    // page.
    w->mnuhelp_file->trigger();
    const auto help = shell.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_FALSE(shell::helpPage(help.front().book, help.front().context).isEmpty());

    frmAbout about(w.get());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sentrova About"));
    // Clicking the label at index 1 must open nothing; only the label at index 4 opens the web
    // address.
    QTest::mouseClick(about.lblAbout.at(1), Qt::LeftButton);
    EXPECT_TRUE(shell.callsOf(shell::RecordingShell::Call::OpenUrl).empty());
    QTest::mouseClick(about.lblAbout.at(4), Qt::LeftButton);
    const auto opened = shell.callsOf(shell::RecordingShell::Call::OpenUrl);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().url, QUrl(frmAbout::webAddress()));
}

} // namespace
