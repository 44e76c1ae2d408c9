/*
 * Tests MainSettings against a real settings file in a fresh temporary folder. The tests cover how
 * stored texts become check box and slider values, and that saving writes only the keys the window
 * shows while passwords go to the secret store. They also check that passwords left in the
 * settings file move out on load, that failed writes return a reason, and that two processes
 * saving at once lose nothing.
 */
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "sentrova/settings/main_settings.h"
#include "sentrova/settings/secret_store.h"
#include "sentrova/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;

class MainSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only the path is set here; the file exists only once a test or a save writes it.
    QString file = dir.filePath(QStringLiteral("sentrova.ini"));
};

TEST_F(MainSettingsTest, StoredNumbersReadAsTheBoxesAndTheSliderTakeThem)
{
    // Only 0, 1 and 2 are kept. Out-of-range, negative, non-numeric, empty and overflowing texts
    // all read as 0, and "1.9" truncates to 1.
    const std::pair<const char*, int> checks[] = {
        {"1", 1}, {"2", 2}, {"0", 0}, {"3", 0}, {"-1", 0}, {"1.9", 1}, {"on", 0}, {"", 0}, {"99999999", 0},
    };
    for (const auto& [text, value] : checks)
        EXPECT_EQ(checkValue(QString::fromLatin1(text)), value) << text;
    // Valid values round-trip, and an invalid value such as 7 is stored as "0".
    for (int value : {0, 1, 2})
        EXPECT_EQ(checkValue(checkText(value)), value);
    EXPECT_EQ(checkText(7), QStringLiteral("0"));

    // storedInteger truncates toward zero ("-4.9" gives -4) and clamps to the 16-bit range, so
    // "99999" gives 32767.
    const std::pair<const char*, int> numbers[] = {
        {"4", 4}, {"4.9", 4}, {"-4.9", -4}, {"", 0}, {"x", 0}, {"99999", 32767}, {"-99999", -32768},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(storedInteger(QString::fromLatin1(text)), value) << text;
}

TEST_F(MainSettingsTest, SavingWritesTheShownKeysOnlyAndKeepsThePasswordsApart)
{
    // The file holds two keys the tabs do not show (nextnum, cap_driver_index), one key outside
    // the shown set (smtp_user) and one shown key (isp).
    testing_support::writeFile(file, "[setting]\nnextnum=12\ncap_driver_index=3\nsmtp_user=mailer\nisp=Old\n");
    MainSettings settings(file);
    settings.load();
    EXPECT_EQ(settings.text(QStringLiteral("isp")), QStringLiteral("Old"));
    EXPECT_EQ(settings.text(QStringLiteral("redial")), QStringLiteral("9")); // missing: its fallback

    SettingTexts shown;
    shown.insert(QStringLiteral("isp"), QStringLiteral("New"));
    shown.insert(QStringLiteral("psw"), QStringLiteral("dial pw"));
    // Keys the tabs do not show are not written, whatever the texts hold for them.
    shown.insert(QStringLiteral("nextnum"), QStringLiteral("0"));
    shown.insert(QStringLiteral("cap_driver_index"), QStringLiteral("0"));
    // withShown lays the shown texts over the loaded ones, so smtp_user keeps its file value and
    // isp takes "New".
    const SettingTexts texts = settings.withShown(shown);
    EXPECT_EQ(texts.value(QStringLiteral("smtp_user")), QStringLiteral("mailer"));
    EXPECT_EQ(texts.value(QStringLiteral("isp")), QStringLiteral("New"));

    // The picture number moved on while the window was open.
    ASSERT_TRUE(SaveSetting(file, QStringLiteral("nextnum"), QStringLiteral("13"), nullptr));
    QString message;
    // Only shown keys are written. nextnum keeps the 13 written after load and cap_driver_index
    // keeps 3, even though the texts held 0 for both, while redial, missing from the file, is
    // written with its fallback 9.
    ASSERT_TRUE(settings.save(texts, &message)) << message.toStdString();
    EXPECT_EQ(GetSetting(file, QStringLiteral("isp"), {}), QStringLiteral("New"));
    EXPECT_EQ(GetSetting(file, QStringLiteral("nextnum"), {}), QStringLiteral("13"));
    EXPECT_EQ(GetSetting(file, QStringLiteral("cap_driver_index"), {}), QStringLiteral("3"));
    EXPECT_EQ(GetSetting(file, QStringLiteral("redial"), {}), QStringLiteral("9"));
    EXPECT_EQ(GetSecret(file, QStringLiteral("psw")), QStringLiteral("dial pw"));
    EXPECT_FALSE(testing_support::readFile(file).contains("dial pw"));
    // 31 keys are shown, and nextnum is not among them.
    EXPECT_EQ(MainSettings::shownKeys().size(), 31);
    EXPECT_FALSE(MainSettings::shownKeys().contains(QStringLiteral("nextnum")));
}

// savedDevice reads the file on each call, since the loop saves between reads without calling
// load. "0.6" gives 1 here, whereas storedInteger truncates.
TEST_F(MainSettingsTest, TheDeviceAndTheModemAreReadAsStored)
{
    MainSettings settings(file);
    const std::pair<const char*, int> devices[] = {{"", 0}, {"1", 1}, {"0.6", 1}, {"9", 9}, {"-2", -2}, {"cam", 0}};
    for (const auto& [text, index] : devices) {
        ASSERT_TRUE(SaveSetting(file, QStringLiteral("cap_driver_index"), QString::fromLatin1(text), nullptr));
        EXPECT_EQ(settings.savedDevice(), index) << text;
    }
    // keepDevice writes the index, and the next savedDevice reads it back.
    ASSERT_TRUE(settings.keepDevice(4, nullptr));
    EXPECT_EQ(settings.savedDevice(), 4);
}

TEST_F(MainSettingsTest, PasswordsAnOlderVersionKeptInTheSettingsFileMoveToTheSecretStore)
{
    // This is the layout an older version left: psw and smtp_password in plain text, plus an empty
    // fpassword.
    testing_support::writeFile(file,
                               "[setting]\nisp=Home\npsw=dial s3cret\nfpassword=\nsmtp_password=old mail\nlogin=me\n");
    // The secret store already holds a newer smtp_password, and on load it wins over the "old
    // mail" in the file.
    ASSERT_TRUE(SaveSecret(file, QStringLiteral("smtp_password"), QStringLiteral("newer mail"), nullptr));
    MainSettings settings(file);
    QString message;
    ASSERT_TRUE(settings.load(&message)) << message.toStdString();
    EXPECT_EQ(settings.text(QStringLiteral("psw")), QStringLiteral("dial s3cret"));
    EXPECT_EQ(settings.text(QStringLiteral("smtp_password")), QStringLiteral("newer mail"));
    EXPECT_EQ(GetSecret(file, QStringLiteral("psw")), QStringLiteral("dial s3cret"));
    // The secrets file must not be readable by group or others.
    EXPECT_EQ(QFile::permissions(secretsFileFor(file)) & (QFile::ReadGroup | QFile::ReadOther), 0);
    const QByteArray left = testing_support::readFile(file);
    // Every password key is gone from the settings file, even the empty fpassword, while the other
    // keys stay.
    EXPECT_FALSE(left.contains("psw")) << left.toStdString();
    EXPECT_FALSE(left.contains("password")) << left.toStdString();
    EXPECT_TRUE(left.contains("isp=Home") && left.contains("login=me")) << left.toStdString();

    // The next save keeps the password.
    ASSERT_TRUE(settings.save(settings.loaded(), &message)) << message.toStdString();
    // A fresh MainSettings still reads psw, so the save that followed the move did not drop it.
    MainSettings again(file);
    ASSERT_TRUE(again.load(&message));
    EXPECT_EQ(again.text(QStringLiteral("psw")), QStringLiteral("dial s3cret"));

    // A secret store that cannot be written is told, and the password still reads back.
    const QString other = dir.filePath(QStringLiteral("other.ini"));
    testing_support::writeFile(other, "[setting]\npsw=kept\n");
    // A folder at the secrets file's path makes the secret store unwritable.
    ASSERT_TRUE(QDir().mkpath(secretsFileFor(other)));
    MainSettings blocked(other);
    // load reports the failure yet still reads psw from the settings file and leaves it there.
    EXPECT_FALSE(blocked.load(&message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("The passwords could not be moved out of the settings file: ")))
        << message.toStdString();
    EXPECT_EQ(blocked.text(QStringLiteral("psw")), QStringLiteral("kept"));
    EXPECT_TRUE(testing_support::readFile(other).contains("psw=kept"));
}

TEST_F(MainSettingsTest, AFileThatCannotBeWrittenIsToldWithItsReason)
{
    // A plain file named blocker where a folder is needed makes every write under it fail,
    // including the mkpath in SaveSetting.
    testing_support::writeFile(dir.filePath(QStringLiteral("blocker")), "a file where a folder should be");
    MainSettings settings(dir.filePath(QStringLiteral("blocker/sentrova.ini")));
    settings.load();
    QString message;
    // Each writing method puts its own prefix before the reason, and the size check shows that a
    // reason follows the prefix.
    EXPECT_FALSE(settings.save(settings.loaded(), &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("The settings could not be saved: "))) << message.toStdString();
    EXPECT_GT(message.size(), QStringLiteral("The settings could not be saved: ").size());
    EXPECT_FALSE(settings.keepDevice(1, &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("The capture device could not be kept for the next start: ")));
    EXPECT_FALSE(settings.restartPictureNumbers(&message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("The picture number could not be kept: ")));
}

// Two copies on one settings file: one keeps its picture number after each alarm while the
// other saves settings of its own, and each saves passwords. Nothing either saved is lost.
TEST_F(MainSettingsTest, CopiesSavingAtOnceKeepEachOthersSettings)
{
    // Copy A rewrites nextnum with 0 to 149. Copy B writes key0 to key149 with its own name. On
    // every tenth pass both save a secret named after the copy and n.
    constexpr int kSaves = 150;
    const auto saving = [&](const QString& copy) {
        return [&, copy] {
            QByteArray failures;
            QString reason;
            for (int n = 0; n < kSaves; ++n) {
                const bool saved = copy == u'A'
                    ? SaveSetting(file, QStringLiteral("nextnum"), QString::number(n), &reason)
                    : SaveSetting(file, QStringLiteral("key%1").arg(n), copy, &reason);
                // A failed write appends its reason to the closure's result, which the checks
                // below expect to be empty.
                if (!saved || (n % 10 == 0 && !SaveSecret(file, copy + QString::number(n), copy, &reason)))
                    failures += reason.toUtf8() + '\n';
            }
            return failures;
        };
    };
    // Each result says whether its child exited and carries the bytes its closure returned.
    const auto results = testing_support::runInChildren({saving(QStringLiteral("A")), saving(QStringLiteral("B"))}, {});
    for (const auto& r : results)
        EXPECT_TRUE(r.exited && r.report.isEmpty()) << r.report.toStdString();
    // 149 is A's last write, so none of B's writes put back an older nextnum.
    EXPECT_EQ(GetSetting(file, QStringLiteral("nextnum"), {}), QString::number(kSaves - 1));
    for (int n = 0; n < kSaves; ++n) {
        // Every key B wrote survives A's writes, and every secret from both copies reads back.
        EXPECT_EQ(GetSetting(file, QStringLiteral("key%1").arg(n), {}), QStringLiteral("B")) << n;
        if (n % 10 == 0) {
            for (const QString& copy : {QStringLiteral("A"), QStringLiteral("B")})
                EXPECT_EQ(GetSecret(file, copy + QString::number(n)), copy) << n;
        }
    }
}

} // namespace
