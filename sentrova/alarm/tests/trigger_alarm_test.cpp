/*
 * Tests TriggerAlarmSequence, which runs the steps of an alarm on a WatchState: log, sound, voice
 * call, dial-up, mail, upload and hang-up. Its clock, event pump and each step are fakes, and the
 * step fakes write one entry per call into a shared Journal. The fixture builds the sequence from
 * alarmParts with callbacks that read the fixture's own fields, so a test changes settings and
 * then calls TriggerAlarm. make() builds a fresh sequence, which takes up the picture number kept
 * in the settings file. The checks look at the journal, the pump's recorded waits and blocks, the
 * status texts, the pictures written and the nextnum setting.
 */
#include "platform/runtime/program_language.h"
#include "platform/settings/language.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "sentrova/alarm/alarm_log_file.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/nmcli_dial_up.h"
#include "sentrova/alarm/picture_files.h"
#include "sentrova/alarm/trigger_alarm.h"
#include "sentrova/settings/settings_store.h"
#include "sentrova/testing/alarm_fakes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <clocale>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

class TriggerAlarmTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeClock clock;
    FakePump pump{clock};
    Journal journal;
    FakeSound sound{journal};
    FakeLog log{journal};
    FakeVoice voice{journal};
    FakeDialUp dialUp{journal};
    FakeMail mail{journal};
    FakeUpload upload{journal};
    AlarmSettings settings;
    WatchState state;
    QStringList statusTexts;
    std::vector<bool> hangUpButton;
    std::unique_ptr<TriggerAlarmSequence> alarm;

    void SetUp() override
    {
        journal.state = &state;
        settings.alarmAgainMinutes = 10;
        state.Detecting = true;
        state.MotionLevel = 6;
        state.frame = levelFrame(160, 120, 12);
        // A last alarm an hour back is well past the 10-minute re-alarm interval, so TriggerAlarm
        // runs. The tests reset LastAlarmTime for this reason before each run.
        state.LastAlarmTime = clock.now().addSecs(-3600);
        make();
    }

    void make()
    {
        // The callbacks capture this, so a later change to settings is seen each time the sequence
        // reads them.
        AlarmParts parts = alarmParts(clock, pump, sound, log, voice, dialUp, mail, upload, dir.path());
        parts.settingsFile = dir.filePath(QStringLiteral("sentrova.ini"));
        parts.settings = [this] { return settings; };
        parts.status = [this](const QString& t) { statusTexts << t; };
        // Each enable and disable of the hang-up button is recorded in order.
        parts.hangUpEnabled = [this](bool on) { hangUpButton.push_back(on); };
        alarm = std::make_unique<TriggerAlarmSequence>(parts);
    }

    void everything()
    {
        settings.voiceCall = settings.email = settings.ftp = settings.dialUp = true;
        settings.phone1 = QStringLiteral("555 01");
        settings.login = QStringLiteral("me");
        settings.password = QStringLiteral("pw");
        settings.isp = QStringLiteral("isp");
        settings.ftpPath = QStringLiteral("/cam/now.jpg");
    }
};

TEST_F(TriggerAlarmTest, RunsEveryChosenStepInOrderAndHangsUpWhatItDialled)
{
    everything();
    alarm->TriggerAlarm(state);
    // The order is log, sound, voice call, dial, mail, upload and hang-up. The dial happens
    // because mail and upload are on.
    EXPECT_EQ(journal.calls,
              (QStringList{
                  QStringLiteral("log sv0000.jpg 6@2"),
                  QStringLiteral("sound %1/alarm.wav@3").arg(dir.path()),
                  QStringLiteral("call 555 01/ %1/hello.wav@4").arg(dir.path()),
                  QStringLiteral("dial 0@5"),
                  QStringLiteral("mail sv0000.jpg@7"),
                  QStringLiteral("upload /cam/now.jpg@8"),
                  QStringLiteral("hangup@8"),
              }));
    // When the alarm is over, AlarmStep is back at 0, there was exactly one blocking pause of 2000
    // ms, and the last status text is empty, meaning nothing failed.
    EXPECT_EQ(state.AlarmStep, 0);
    EXPECT_EQ(pump.blocks, std::vector<int>{2000});
    EXPECT_EQ(statusTexts.last(), QString());

    // The picture is a JPEG of the frame, and the mail and the upload carry its bytes.
    const QByteArray file = testing_support::readFile(dir.filePath(QStringLiteral("sv0000.jpg")));
    // The saved file must decode as a JPEG of the frame's size.
    const QImage picture = QImage::fromData(file, "JPG");
    EXPECT_EQ(picture.size(), QSize(160, 120));
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].picture, file);
    EXPECT_EQ(mail.sent[0].fromName, QStringLiteral("Sentrova"));
    EXPECT_EQ(mail.sent[0].subject, QStringLiteral("Auto Message"));
    ASSERT_EQ(upload.sent.size(), 1u);
    EXPECT_EQ(upload.sent[0].data, file);
    ASSERT_EQ(dialUp.requests.size(), 1u);
    EXPECT_EQ(dialUp.requests[0].password, QStringLiteral("pw"));
    // Enabled for the call, off after it, on while the dialled line is up, off after the hang-up.
    EXPECT_EQ(hangUpButton, (std::vector<bool>{true, false, true, false}));
    // The next number is kept for the next start at once.
    EXPECT_EQ(GetSetting(dir.filePath(QStringLiteral("sentrova.ini")), QStringLiteral("nextnum"), {}),
              QStringLiteral("1"));
    // The in-memory number moves on together with the kept one.
    EXPECT_EQ(alarm->NextPictureNumber(), 1);
}

// The waits after the call (3 s) and before the mail (1 s) end on time on the clock, also
// when something wakes the pump before their end; the last pause blocks for 2 s.
TEST_F(TriggerAlarmTest, TheWaitsBetweenTheStepsEndOnTime)
{
    settings.recordImage = settings.writeLog = settings.alarmSound = false;
    settings.email = true;
    settings.emailServer = QStringLiteral("mail.example");
    settings.emailFrom = settings.emailTo = QStringLiteral("me@example");
    // The pump's waitMs decides how much of each wait passes: all of it, or half (at least 1 ms)
    // when woken early. Both cases must end at the same clock time, so an early wake has to be
    // followed by a further wait for the rest.
    for (const bool wokenEarly : {false, true}) {
        SCOPED_TRACE(wokenEarly ? "woken early" : "waits whole");
        pump.waits.clear();
        pump.blocks.clear();
        mail.sent.clear();
        pump.waitMs = [wokenEarly](int ms) { return wokenEarly ? std::max(1, ms / 2) : ms; };
        state.LastAlarmTime = clock.now().addSecs(-3600);
        const QDateTime start = clock.now();
        alarm->TriggerAlarm(state);
        ASSERT_EQ(mail.sent.size(), 1u);
        // The 3000 ms and 1000 ms waits add up to the 4000 ms expected for both the mail's date
        // and the clock at the end.
        EXPECT_EQ(start.msecsTo(mail.sent[0].date), 4000);
        EXPECT_EQ(start.msecsTo(clock.now()), 4000);
        EXPECT_EQ(pump.blocks, std::vector<int>{2000});
        ASSERT_FALSE(pump.waits.empty());
        EXPECT_EQ(pump.waits.front(), 3000);
        // When woken early the waits come in more pieces, so only the first one is fixed.
        if (!wokenEarly)
            EXPECT_EQ(pump.waits, (std::vector<int>{3000, 1000}));
    }
}

TEST_F(TriggerAlarmTest, ReAlarmIntervalCountsTheWholeTimeSinceTheLastAlarm)
{
    struct Case {
        int secondsSinceLast;
        int interval;
        bool runs;
    };
    // Five minutes into a ten-minute interval is refused, and exactly ten minutes runs while one
    // second short does not. The 65 and 72 minute cases check that the whole elapsed time counts,
    // not just its minutes part, and an interval of 0 runs even at once.
    const Case cases[] = {
        {5 * 60, 10, false},      {12 * 60, 10, true}, {65 * 60, 10, true}, {72 * 60, 10, true},
        {10 * 60 - 1, 10, false}, {10 * 60, 10, true}, {0, 0, true},
    };
    for (const Case& c : cases) {
        settings.alarmAgainMinutes = c.interval;
        journal.calls.clear();
        const QDateTime start = clock.now();
        const QDateTime last = start.addSecs(-c.secondsSinceLast);
        state.LastAlarmTime = last;
        state.AlarmStep = 0;
        alarm->TriggerAlarm(state);
        EXPECT_EQ(!journal.calls.isEmpty(), c.runs) << c.secondsSinceLast << " s, interval " << c.interval;
        // A run stamps LastAlarmTime with its start, and a refused trigger leaves it as it was.
        EXPECT_EQ(state.LastAlarmTime, c.runs ? start : last);
    }
}

TEST_F(TriggerAlarmTest, EndingDetectionStopsTheSequenceAtTheNextStep)
{
    everything();
    // Detection ends during the wait after the voice call: nothing is dialled nor sent.
    pump.onPump = [this] { state.Detecting = false; };
    alarm->TriggerAlarm(state);
    // Log, sound and the call ran, and the check after the call's wait stopped the rest.
    EXPECT_EQ(journal.calls.size(), 3);
    EXPECT_TRUE(journal.calls.last().startsWith(QStringLiteral("call")));
    // The step reached stays in AlarmStep instead of going back to 0, and the final 2 s pause is
    // skipped.
    EXPECT_EQ(state.AlarmStep, 5);
    EXPECT_TRUE(pump.blocks.empty());

    // Ended before the alarm: the alarm still counts for the interval, and nothing runs.
    journal.calls.clear();
    state.Detecting = false;
    state.LastAlarmTime = clock.now().addSecs(-3600);
    alarm->TriggerAlarm(state);
    EXPECT_TRUE(journal.calls.isEmpty());
    EXPECT_EQ(state.LastAlarmTime, clock.now());
    // Stopped before the first step, the alarm still takes the current time as its LastAlarmTime
    // and leaves AlarmStep at 1.
    EXPECT_EQ(state.AlarmStep, 1);
}

TEST_F(TriggerAlarmTest, RedialsAndSendsOnlyOverAConnection)
{
    struct Case {
        const char* what;
        int redial;
        std::deque<int> codes;
        bool neverConnects;
        bool drops;
        int dials;
        bool sent;
        const char* why; // told before "No dial-up connection", once however often it happened
    };
    // codes are the results the fake dial returns in turn, and redial counts the extra attempts,
    // so redial 9 allows 10 dials. Once a dial comes up, the dialling stops.
    const Case cases[] = {
        {"no redial, the dial fails", 0, {5}, false, false, 1, false, "Cannot use phone device !!!\n"},
        {"every dial fails", 9, std::deque<int>(20, 602), false, false, 10, false, "Cannot use phone device !!!\n"},
        {"the third dial comes up", 9, {602, 602, 0}, false, false, 3, true, ""},
        {"the line never comes up", 1, {}, true, false, 2, false, ""},
        {"the line drops every time", 2, {}, false, true, 3, false, "Incorrect login name or password !!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        everything();
        settings.voiceCall = false;
        settings.redial = c.redial;
        dialUp.codes = c.codes;
        dialUp.neverConnects = c.neverConnects;
        dialUp.drops = c.drops;
        // The fake keeps its link and its requests between runs, so each case resets them.
        dialUp.link = LinkState::None;
        dialUp.requests.clear();
        mail.sent.clear();
        upload.sent.clear();
        statusTexts.clear();
        state.LastAlarmTime = clock.now().addSecs(-3600);
        alarm->TriggerAlarm(state);
        EXPECT_EQ(int(dialUp.requests.size()), c.dials);
        EXPECT_EQ(mail.sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(upload.sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(state.AlarmStep, 0);
        if (c.drops) {
            // A dropped line is shown while the alarm runs, and its text leads the final status
            // too.
            EXPECT_TRUE(statusTexts.contains(QStringLiteral("Incorrect login name or password !!")));
        }
        EXPECT_EQ(statusTexts.last(),
                  c.sent ? QString()
                         : QString::fromLatin1(c.why)
                          + QStringLiteral("No dial-up connection: the mail and the upload were not sent."));
    }
}

// The handler below is a plain function, so the collected warnings live in a global list.
QStringList warnings;

// Only warnings are kept, and every other type of message is dropped.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

TEST_F(TriggerAlarmTest, AFailedMailOrUploadLeavesItsReasonInTheStatusBarAndTheLog)
{
    warnings.clear();
    // The previous handler is put back after the cases so that other tests print as before.
    const QtMessageHandler before = qInstallMessageHandler(keepWarning);
    struct Case {
        QString mailRefusal, uploadRefusal, last;
    };
    const Case cases[] = {
        {QStringLiteral("550 no such user"), {}, QStringLiteral("The mail was not sent: 550 no such user")},
        {{}, QStringLiteral("530 Login incorrect."), QStringLiteral("The upload failed: 530 Login incorrect.")},
        {{}, {}, QString()},
    };
    for (const Case& c : cases) {
        settings.email = settings.ftp = true;
        mail.refusal = c.mailRefusal;
        upload.refusal = c.uploadRefusal;
        upload.sent.clear();
        statusTexts.clear();
        state.LastAlarmTime = clock.now().addSecs(-3600);
        alarm->TriggerAlarm(state);
        EXPECT_EQ(upload.sent.size(), 1u); // a refused mail does not stop the upload
        EXPECT_EQ(statusTexts.last(), c.last);
    }
    qInstallMessageHandler(before);
    // Each failure is also written once as a warning with the program prefix, and the case with no
    // failure adds none.
    EXPECT_EQ(warnings,
              QStringList({QStringLiteral("Sentrova alarm: The mail was not sent: 550 no such user"),
                           QStringLiteral("Sentrova alarm: The upload failed: 530 Login incorrect.")}));
}

// Every failure of an alarm stays in the status bar when it is over, the later ones beside
// the earlier: why no connection came up with its consequence, and a refused mail with a
// failed upload; what the alarm does next is shown after them.
TEST_F(TriggerAlarmTest, EveryFailureOfTheAlarmStaysInTheStatusBar)
{
    // A real NmcliDialUp on a tool that does not exist, so the dial fails before anything runs.
    NmcliDialUp noTool(QStringLiteral("sentrova-no-such-dial-up-tool"));
    const QString noConnection = QStringLiteral("No dial-up connection: the mail and the upload were not sent.");
    const QString notInstalled = QStringLiteral(
        "Cannot use phone device !!! (the dial-up tool \"sentrova-no-such-dial-up-tool\" is not installed)");
    const QString mailRefused = QStringLiteral("The mail was not sent: 550 no such user");
    const QString uploadFailed = QStringLiteral("The upload failed: 530 Login incorrect.");
    struct Case {
        const char* what;
        bool dialUp;
        QString mailRefusal, uploadRefusal;
        QStringList told;
        QString shownBetween; // a text shown while the alarm went on
    };
    // With dial-up on, the final text joins the tool's failure and its consequence with a newline;
    // without it, the refused mail and the failed upload are joined. shownBetween checks that the
    // mail refusal was already shown while the upload step ran.
    const Case cases[] = {
        {"no dial-up tool", true, {}, {}, {notInstalled, noConnection}, notInstalled},
        {"mail and upload fail",
         false,
         QStringLiteral("550 no such user"),
         QStringLiteral("530 Login incorrect."),
         {mailRefused, uploadFailed},
         mailRefused + QStringLiteral("\nUpload to ftp site")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.email = settings.ftp = true;
        settings.dialUp = c.dialUp;
        settings.isp = QStringLiteral("isp");
        mail.refusal = c.mailRefusal;
        upload.refusal = c.uploadRefusal;
        statusTexts.clear();
        state.LastAlarmTime = clock.now().addSecs(-3600);
        // This sequence gets its own parts with noTool, because the fixture's sequence uses the
        // fake dialler.
        AlarmParts parts = alarmParts(clock, pump, sound, log, voice, noTool, mail, upload, dir.path());
        parts.settings = [this] { return settings; };
        parts.status = [this](const QString& t) { statusTexts << t; };
        TriggerAlarmSequence sequence(parts);
        sequence.TriggerAlarm(state);
        EXPECT_EQ(state.AlarmStep, 0);
        EXPECT_EQ(statusTexts.last(), c.told.join(QLatin1Char('\n')));
        EXPECT_TRUE(statusTexts.contains(c.shownBetween)) << qPrintable(statusTexts.join(QStringLiteral(" / ")));
    }
}

TEST_F(TriggerAlarmTest, TheTlsChoicesGoWithTheMailAndTheUpload)
{
    settings.email = settings.ftp = true;
    settings.smtpPlainPassword = true;
    settings.ftpTlsRequired = true;
    settings.tlsCertificates = QStringLiteral("/etc/own.pem");
    alarm->TriggerAlarm(state);
    ASSERT_EQ(mail.sent.size(), 1u);
    ASSERT_EQ(upload.sent.size(), 1u);
    const TransferSecurity& m = mail.sent[0].security;
    const TransferSecurity& u = upload.sent[0].security;
    // The mail takes the plain-password choice and the upload takes the TLS requirement, neither
    // takes the other's choice, and both get the certificate file.
    EXPECT_TRUE(m.plainPassword && !m.tlsRequired);
    EXPECT_TRUE(!u.plainPassword && u.tlsRequired);
    EXPECT_EQ(m.trustedCertificates, settings.tlsCertificates);
    EXPECT_EQ(u.trustedCertificates, settings.tlsCertificates);
}

TEST_F(TriggerAlarmTest, AConnectionUpBeforeTheAlarmIsUsedAndLeftUp)
{
    everything();
    dialUp.link = LinkState::Connected;
    alarm->TriggerAlarm(state);
    // A link that is already Connected is used without dialling and is not hung up, since this
    // alarm did not dial it.
    EXPECT_TRUE(dialUp.requests.empty());
    EXPECT_EQ(mail.sent.size(), 1u);
    EXPECT_FALSE(journal.calls.join(QLatin1Char(' ')).contains(QStringLiteral("hangup")));
    EXPECT_EQ(dialUp.link, LinkState::Connected);

    // Neither mail nor upload: no dial, and the line stays as it was.
    settings.email = settings.ftp = false;
    dialUp.link = LinkState::None;
    journal.calls.clear();
    state.LastAlarmTime = clock.now().addSecs(-3600);
    alarm->TriggerAlarm(state);
    // With neither mail nor upload there is no dial at all.
    EXPECT_FALSE(journal.calls.join(QLatin1Char(' ')).contains(QStringLiteral("dial")));
}

TEST_F(TriggerAlarmTest, WithoutAPictureTheShippedOneIsSentNeverAFileOfThatName)
{
    // A file named like the placeholder is put in the folder, so the test can tell the built-in
    // bytes from a file on disk.
    testing_support::writeFile(dir.filePath(QStringLiteral("no_pic.jpg")), "not this one");
    struct Case {
        const char* what;
        bool record;
        QString folder; // null: the test's folder
    };
    // Three ways to be left without a saved picture: recording off, a folder under /proc where no
    // file can be made, and an empty folder name.
    const Case cases[] = {
        {"recording is off", false, {}},
        {"the picture cannot be saved", true, QStringLiteral("/proc/no-such-folder")},
        {"there is no folder for the pictures", true, QStringLiteral("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.recordImage = c.record;
        settings.email = settings.ftp = true;
        mail.sent.clear();
        upload.sent.clear();
        journal.calls.clear();
        statusTexts.clear();
        state.LastAlarmTime = clock.now().addSecs(-3600);
        AlarmParts parts = alarmParts(clock, pump, sound, log, voice, dialUp, mail, upload,
                                      c.folder.isNull() ? dir.path() : c.folder);
        parts.settings = [this] { return settings; };
        parts.status = [this](const QString& t) { statusTexts << t; };
        TriggerAlarmSequence sequence(parts);
        sequence.TriggerAlarm(state);
        // The log names the placeholder picture in every case.
        EXPECT_EQ(journal.calls.first(), QStringLiteral("log no_pic.jpg 6@2"));
        ASSERT_EQ(mail.sent.size(), 1u);
        EXPECT_EQ(mail.sent[0].pictureName, QStringLiteral("no_pic.jpg"));
        EXPECT_EQ(mail.sent[0].picture, noPictureJpeg());
        EXPECT_FALSE(QImage::fromData(mail.sent[0].picture, "JPG").isNull());
        EXPECT_EQ(upload.sent[0].data, noPictureJpeg());
        // No picture number is used up when nothing was saved.
        EXPECT_EQ(sequence.NextPictureNumber(), 0);
        // The failed save is what the status bar says when the alarm is over.
        EXPECT_EQ(statusTexts.last().startsWith(QStringLiteral("Error when saving frame")), c.record);
    }
}

// Sentrova speaks English, the system's reasons included, whatever the desktop's language.
TEST_F(TriggerAlarmTest, TheSystemsReasonForAFailedPictureIsInEnglish)
{
    const QString notAFolder = dir.filePath(QStringLiteral("pictures"));
    testing_support::writeFile(notAFolder, "a file where the pictures' folder should be");
    AlarmParts parts = alarmParts(clock, pump, sound, log, voice, dialUp, mail, upload, notAFolder);
    parts.settings = [this] { return settings; };
    parts.status = [this](const QString& t) { statusTexts << t; };
    alarm = std::make_unique<TriggerAlarmSequence>(parts);
    // The message locale is saved here and put back after the alarm, so later tests find it as it
    // was.
    const QByteArray messages = std::setlocale(LC_MESSAGES, nullptr);
    runtime::speakEnglish();
    alarm->TriggerAlarm(state);
    std::setlocale(LC_MESSAGES, messages.constData());
    runtime::setProgramLanguage(runtime::Language::Spanish);
    // A file where the folder should be gives ENOTDIR, whose English text ends the status.
    EXPECT_EQ(statusTexts.last(), QStringLiteral("Error when saving frame: Not a directory"));
}

// The kept number only tells an alarm where to begin: lost, put back or never kept, the
// pictures of earlier alarms stay as they were, and the log, the mail and the upload name
// and carry the picture the alarm wrote.
TEST_F(TriggerAlarmTest, AnAlarmNeverWritesOverAnEarlierPicture)
{
    struct Case {
        const char* what;
        const char* settingsText; // null: no file
        bool unwritable;          // a folder where the settings file should be
        QStringList written;      // two alarms, a new start, one alarm
        const char* kept;         // the number kept after them
    };
    // Alarms skip the numbers of pictures already there (0, 1, 2 and 4 below), so starting from 0
    // or 1 they write 3, 5 and then 6, and keep 7.
    const QStringList behind = {"sv0003.jpg", "sv0005.jpg", "sv0006.jpg"};
    // With nextnum at 5 the number is already past the earlier pictures and is used as it is: 5, 6
    // and 7, keeping 8. When the settings file is a folder, no number is kept and every alarm
    // reports EISDIR, yet the numbering still skips the earlier pictures.
    const Case cases[] = {
        {"no settings file", nullptr, false, behind, "7"},
        {"the number behind the folder", "[setting]\nnextnum=1\n", false, behind, "7"},
        {"a settings file that cannot be written", nullptr, true, behind, nullptr},
        {"the number in step", "[setting]\nnextnum=5\n", false, {"sv0005.jpg", "sv0006.jpg", "sv0007.jpg"}, "8"},
    };
    settings.email = settings.ftp = true;
    settings.alarmSound = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        std::map<QString, QByteArray> earlier;
        for (const char* name : {"sv0000.jpg", "sv0001.jpg", "sv0002.jpg", "sv0004.jpg"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            earlier[path] = QByteArray("the picture of an earlier alarm, ") + name;
            testing_support::writeFile(path, earlier[path]);
        }
        const QString settingsFile = folder.filePath(QStringLiteral("sentrova.ini"));
        if (c.unwritable)
            ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sentrova.ini")));
        if (c.settingsText)
            testing_support::writeFile(settingsFile, c.settingsText);
        AlarmLogFile alarmLog(folder.path());
        mail.sent.clear();
        upload.sent.clear();
        QStringList written;
        for (int i = 0; i < c.written.size(); ++i) {
            // A new sequence is made before the first and the third alarm, while the second runs
            // on the first's sequence. This gives two alarms, a new start, and one more alarm.
            if (i != 1) {
                AlarmParts parts = alarmParts(clock, pump, sound, alarmLog, voice, dialUp, mail, upload, folder.path());
                parts.settingsFile = settingsFile;
                parts.settings = [this] { return settings; };
                parts.status = [this](const QString& t) { statusTexts << t; };
                alarm = std::make_unique<TriggerAlarmSequence>(parts);
            }
            statusTexts.clear();
            state.LastAlarmTime = clock.now().addSecs(-3600);
            alarm->TriggerAlarm(state);
            // PictureName() is the file this alarm wrote.
            written << alarm->PictureName();
            EXPECT_EQ(statusTexts.last(),
                      c.unwritable
                          ? QStringLiteral("The picture number could not be kept: ") + settings::systemReason(EISDIR)
                          : QString())
                << qPrintable(statusTexts.last());
            const QByteArray picture = testing_support::readFile(folder.filePath(alarm->PictureName()));
            EXPECT_EQ(QImage::fromData(picture, "JPG").size(), QSize(160, 120)) << written.last().toStdString();
            ASSERT_EQ(mail.sent.size(), size_t(i + 1));
            EXPECT_EQ(mail.sent.back().pictureName, written.last());
            EXPECT_EQ(mail.sent.back().picture, picture);
            EXPECT_EQ(upload.sent.back().data, picture);
        }
        EXPECT_EQ(written, c.written) << qPrintable(written.join(QLatin1Char(' ')));
        // Every earlier picture keeps its bytes.
        for (const auto& [path, bytes] : earlier)
            EXPECT_EQ(testing_support::readFile(path), bytes) << path.toStdString();
        QString reason;
        const auto records = readLog(logFilePath(folder.path()), &reason);
        ASSERT_TRUE(records) << reason.toStdString();
        QStringList logged;
        for (const LogRecord& r : *records)
            logged << r.picture;
        // The log lists the written pictures in order, one record for each alarm.
        EXPECT_EQ(logged, c.written) << qPrintable(logged.join(QLatin1Char(' ')));
        // When nothing could be kept, the setting is not checked.
        if (c.kept) {
            const QString kept = GetSetting(settingsFile, QStringLiteral("nextnum"), {});
            EXPECT_EQ(kept, QString::fromLatin1(c.kept)) << qPrintable(kept);
        }
    }
}

// In a folder that may be written but not listed, one alarm makes one picture, its line of
// the log and the number kept, and says nothing went wrong.
TEST_F(TriggerAlarmTest, AnAlarmInAFolderThatCannotBeListedWritesOnePicture)
{
    settings.alarmSound = false;
    AlarmLogFile alarmLog(dir.path());
    AlarmParts parts = alarmParts(clock, pump, sound, alarmLog, voice, dialUp, mail, upload, dir.path());
    parts.settingsFile = dir.filePath(QStringLiteral("sentrova.ini"));
    parts.settings = [this] { return settings; };
    parts.status = [this](const QString& t) { statusTexts << t; };
    alarm = std::make_unique<TriggerAlarmSequence>(parts);
    // Mode 0300 lets the owner write and enter the folder but not list it. The bytes the callback
    // returns come back as the report.
    const auto child = testing_support::runWithFolderMode(
        dir.path(), 0300, {[&] {
            alarm->TriggerAlarm(state);
            // The report joins the picture name and the last status text with a bar. value() gives
            // an empty text when no status was set.
            return (alarm->PictureName() + u'|' + statusTexts.value(statusTexts.size() - 1)).toUtf8();
        }});
    EXPECT_EQ(child.front().report, "sv0000.jpg|") << child.front().report.toStdString();
    // Hidden files are listed too, so any second file named like a picture would show up here.
    const QStringList pictures = QDir(dir.path()).entryList({QStringLiteral("sv*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(pictures, QStringList{QStringLiteral("sv0000.jpg")});
    QString reason;
    const auto records = readLog(logFilePath(dir.path()), &reason);
    ASSERT_TRUE(records) << reason.toStdString();
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().picture, QStringLiteral("sv0000.jpg"));
    EXPECT_EQ(GetSetting(dir.filePath(QStringLiteral("sentrova.ini")), QStringLiteral("nextnum"), {}), "1");
}

// The last number is written once: an alarm after it tells that no number is left rather
// than write over that picture, also after a new start.
TEST_F(TriggerAlarmTest, PastTheLastPictureNumberNothingIsWrittenOver)
{
    // The largest qint32 is the last picture number there can be.
    const qint32 last = std::numeric_limits<qint32>::max();
    testing_support::writeFile(dir.filePath(pictureFileName(last - 1)), "an earlier picture");
    // Starting one below the last, with a file already at that number, the alarm skips it and
    // writes the last number.
    alarm->setNextPictureNumber(last - 1);
    alarm->TriggerAlarm(state);
    EXPECT_EQ(alarm->PictureName(), pictureFileName(last)) << qPrintable(alarm->PictureName());
    // The next number stays at the maximum, because none follows it.
    EXPECT_EQ(alarm->NextPictureNumber(), last);
    const QByteArray lastPicture = testing_support::readFile(dir.filePath(pictureFileName(last)));
    ASSERT_FALSE(lastPicture.isEmpty());
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a new start" : "the same run");
        if (restarted)
            make();
        state.LastAlarmTime = clock.now().addSecs(-3600);
        alarm->TriggerAlarm(state);
        // Past the last number, kNoPicture is used as the name and the error names the last file.
        EXPECT_EQ(alarm->PictureName(), QString::fromLatin1(kNoPicture)) << qPrintable(alarm->PictureName());
        EXPECT_EQ(statusTexts.last(),
                  QStringLiteral("Error when saving frame: no picture number is left after sv2147483647.jpg"))
            << qPrintable(statusTexts.last());
    }
    EXPECT_EQ(testing_support::readFile(dir.filePath(pictureFileName(last - 1))), QByteArray("an earlier picture"));
    EXPECT_EQ(testing_support::readFile(dir.filePath(pictureFileName(last))), lastPicture);
}

TEST_F(TriggerAlarmTest, PictureNumbersGrowPastFourDigitsAndSixteenBits)
{
    // Names grow past four digits without padding, and numbers past 32767 show the counter is
    // wider than 16 bits.
    for (const auto& [number, name] : std::vector<std::pair<qint32, QString>>{
             {9999, QStringLiteral("sv9999.jpg")},
             {10000, QStringLiteral("sv10000.jpg")},
             {32767, QStringLiteral("sv32767.jpg")},
             {32768, QStringLiteral("sv32768.jpg")},
         }) {
        alarm->setNextPictureNumber(number);
        state.LastAlarmTime = clock.now().addSecs(-3600);
        alarm->TriggerAlarm(state);
        EXPECT_EQ(alarm->PictureName(), name);
        EXPECT_TRUE(QFile::exists(dir.filePath(name)));
        EXPECT_EQ(alarm->NextPictureNumber(), number + 1);
    }
    // The kept number is where a new sequence goes on.
    make();
    // The fresh sequence takes up the number after the last picture written: 32768 + 1.
    EXPECT_EQ(alarm->NextPictureNumber(), 32769);
}

TEST_F(TriggerAlarmTest, HangUpButtonsActOnTheStepTheAlarmIsIn)
{
    struct Case {
        int step;
        bool dialled;
        const char* expected;
    };
    // In step 4 a click hangs up the voice call, and in step 5 it hangs up the dial-up only if
    // this alarm dialled it. In the other cases it does nothing, and every click disables the
    // hang-up button once.
    const Case cases[]
        = {{4, false, "voice hangup@4"}, {5, true, "hangup@5"}, {5, false, ""}, {7, true, ""}, {0, true, ""}};
    for (const Case& c : cases) {
        journal.calls.clear();
        make();
        if (c.dialled) {
            // A dial that never comes up leaves the alarm holding the dialled connection.
            everything();
            settings.voiceCall = false;
            settings.redial = 0;
            dialUp.neverConnects = true;
            // Detection ends at the first pump after the dial, which stops the alarm while it
            // still holds the line.
            pump.onPump = [this] {
                if (!dialUp.requests.empty())
                    state.Detecting = false;
            };
            state.LastAlarmTime = clock.now().addSecs(-3600);
            state.Detecting = true;
            alarm->TriggerAlarm(state);
            // The hook is cleared and detection turned back on, so that only the click is
            // observed.
            pump.onPump = nullptr;
            state.Detecting = true;
            journal.calls.clear();
        }
        state.AlarmStep = c.step;
        hangUpButton.clear();
        alarm->HangUp_Click(state);
        EXPECT_EQ(journal.calls.join(QLatin1Char(' ')), QString::fromLatin1(c.expected)) << c.step;
        EXPECT_EQ(hangUpButton, std::vector<bool>{false});
    }
}

} // namespace
