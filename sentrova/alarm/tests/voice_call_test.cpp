/*
 * Tests for turning wave files into modem samples, for filtering dial strings, and for
 * ModemVoiceCaller's dialling, playing and hanging up against a FakeModem driven by a FakeClock
 * and FakePump. The fixture writes one 8-bit mono wave and builds an AtVoiceModem on the fake
 * port, with a caller over it that gathers status texts. The pump's settle hook calls the fake
 * modem's settle. The later tests run a whole TriggerAlarmSequence so the last status text can be
 * checked, and probe how the voice class list is read.
 */
#include "fake_modem.h"
#include "platform/testing/files.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/at_voice_modem.h"
#include "sentrova/alarm/trigger_alarm.h"
#include "sentrova/alarm/voice_call.h"
#include "sentrova/alarm/voice_modem_choice.h"
#include "sentrova/alarm/wave_samples.h"
#include "sentrova/detection/watch_state.h"
#include "sentrova/testing/alarm_fakes.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// A PCM wave file of the given frames (each channel's sample in turn).
QByteArray waveFile(int channels, int rate, int bits, const QByteArray& frames)
{
    // Each helper gives the value's bytes least significant first, as RIFF requires.
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // The fmt chunk is format 1 (PCM). Byte rate is rate*channels*bits/8, so 16000 Hz stereo
    // 16-bit gives 64000, and block align is channels*bits/8, here 4.
    QByteArray fmt = le16(1) + le16(quint16(channels)) + le32(quint32(rate)) + le32(quint32(rate * channels * bits / 8))
        + le16(quint16(channels * bits / 8)) + le16(quint16(bits));
    // A LIST chunk of odd size 3 sits before the data. It is followed by one pad byte, so the
    // reader has to skip unknown chunks and honour RIFF's even padding.
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(16) + fmt + QByteArray("LIST") + le32(3) + "abc" + '\0'
        + QByteArray("data") + le32(quint32(frames.size())) + frames;
    // The RIFF size counts everything after itself, "WAVE" included.
    return "RIFF" + le32(quint32(body.size())) + body;
}

// Packs signed 16-bit samples one after another; for stereo, consecutive pairs form one frame.
QByteArray le16s(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values) {
        QByteArray s(2, 0);
        qToLittleEndian(qint16(v), s.data());
        b += s;
    }
    return b;
}

TEST(WaveSamplesTest, PcmBecomesEightBitSamplesAtEightThousandASecond)
{
    struct Case {
        const char* what;
        QByteArray wave;
        std::optional<QByteArray> samples;
    };
    // Unsigned 8-bit bytes at 8000 a second, which pass through unchanged.
    const QByteArray modem("\x10\x80\xff\x00", 4);
    // Stereo case: frames 0, 2 and 4 are kept. -32768 maps to 0x00, 32767 to 0xff, and 256 with
    // -256 averages to 0, so 0x80. Mono case: 4096 has high byte 0x10, plus 0x80 gives 0x90; -4096
    // gives 0x70; each is doubled to reach 8000 a second.
    const Case cases[] = {
        {"already the modem's format", waveFile(1, 8000, 8, modem), modem},
        {"16-bit stereo at 16000: channels mixed, every other frame",
         waveFile(2, 16000, 16, le16s({-32768, -32768, 0, 0, 32767, 32767, 5, 5, 256, -256, 9, 9})),
         QByteArray("\x00\xff\x80", 3)},
        {"16-bit mono at 4000: each sample twice", waveFile(1, 4000, 16, le16s({4096, -4096})),
         QByteArray("\x90\x90\x70\x70", 4)},
        {"not a wave file", QByteArray("RIFX...."), std::nullopt},
        {"24-bit", waveFile(1, 8000, 24, QByteArray(6, 0)), std::nullopt},
    };
    for (const Case& c : cases) {
        QString reason;
        EXPECT_EQ(modemSamples(c.wave, &reason), c.samples) << c.what;
        // A reason is set exactly when conversion fails.
        EXPECT_EQ(reason.isEmpty(), c.samples.has_value()) << c.what;
    }
}

TEST(WaveSamplesTest, OnlyDialCharactersReachTheModem)
{
    // Spaces, brackets, dots and dashes are dropped; digits, '+', ',', '#' and '*' remain.
    EXPECT_EQ(AtVoiceModem::dialString(QStringLiteral("+34 (91) 555-01.23,,#*")),
              QByteArray("+3491555-0123,,#*").replace("-", ""));
    // Wait and pause letters come out upper case.
    EXPECT_EQ(AtVoiceModem::dialString(QStringLiteral("w555p1")), QByteArray("W555P1"));
    // A ';' or carriage return, or a number with no digits, empties the whole string, so no extra
    // AT command can ride on a number.
    for (const char* bad : {"555;ATH", "555\rATZ", "", "   "})
        EXPECT_TRUE(AtVoiceModem::dialString(QString::fromLatin1(bad)).isEmpty()) << bad;
}

class VoiceCallTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeModem modem;
    FakeClock clock;
    FakePump pump{clock, 100, 2}; // a tenth of a second, and a moment for the modem
    QStringList statusTexts;
    std::unique_ptr<AtVoiceModem> line;
    std::unique_ptr<ModemVoiceCaller> caller;
    QString wave;
    QByteArray samples;

    void SetUp() override
    {
        QByteArray frames;
        // i*13 wraps modulo 256, spreading the 600 bytes over many values.
        for (int i = 0; i < 600; ++i)
            frames += char(i * 13); // the DLE byte among them
        wave = dir.filePath(QStringLiteral("hello.wav"));
        testing_support::writeFile(wave, waveFile(1, 8000, 8, frames));
        // The raw frames, so each recorded play can be compared byte for byte.
        samples = frames;
        pump.settle = [this] { modem.settle(); };
        line = std::make_unique<AtVoiceModem>(modem.port(), clock, pump);
        caller = std::make_unique<ModemVoiceCaller>(*line, clock, pump, [this](const QString& t) { statusTexts << t; });
    }

    // Keeps only dial and hang-up commands, so the call order can be checked.
    QList<QByteArray> dialled()
    {
        QList<QByteArray> d;
        for (const QByteArray& c : modem.commands())
            if (c.startsWith("ATDT") || c == "ATH")
                d << c;
        return d;
    }
};

TEST_F(VoiceCallTest, EachNumberHearsTheMessageUntilItHangsUpOrSevenTimes)
{
    // Both numbers connect. The first hangs up after two plays; with 0, the far end never hangs
    // up.
    modem.numbers["5550001"] = {"VCON", 2};
    modem.numbers["5550002"] = {"VCON", 0};
    modem.start();
    // The space in "555 0001" is removed before dialling.
    caller->VoicePhoneCall({QStringLiteral("555 0001"), QStringLiteral("5550002")}, wave);

    EXPECT_EQ(dialled(), (QList<QByteArray>{"ATDT5550001", "ATH", "ATDT5550002", "ATH"}));
    const auto plays = modem.plays();
    int first = 0, second = 0;
    for (const auto& [number, got] : plays) {
        EXPECT_EQ(got, samples);
        (number == "5550001" ? first : second) += 1;
    }
    EXPECT_EQ(first, 2);  // the far end hung up after the second play
    EXPECT_EQ(second, 7); // once and six replays, the count started anew
    // The caller switches the modem to voice class and 8-bit, 8000 a second samples before the
    // calls.
    EXPECT_TRUE(modem.commands().contains("AT+FCLASS=8"));
    EXPECT_TRUE(modem.commands().contains("AT+VSM=1,8000"));
    EXPECT_EQ(statusTexts.filter(QStringLiteral("Hangup Voice Phone Call. ")).size(), 2);
}

TEST_F(VoiceCallTest, AFailedOrRefusedCallStillLetsTheNextNumberBeCalled)
{
    // An error, a busy line and one connected call, with one play before hanging up.
    modem.numbers["111"] = {"ERROR", 0};
    modem.numbers["222"] = {"BUSY", 0};
    modem.numbers["333"] = {"VCON", 1};
    modem.start();
    // "999;ATH" is refused by dialString, so it never appears among the dialled commands.
    caller->VoicePhoneCall({QStringLiteral("111"), QStringLiteral("999;ATH")}, wave);
    caller->VoicePhoneCall({QStringLiteral("222"), QStringLiteral("333")}, wave);
    // Every dial is followed by ATH, even after ERROR or BUSY.
    EXPECT_EQ(dialled(), (QList<QByteArray>{"ATDT111", "ATH", "ATDT222", "ATH", "ATDT333", "ATH"}));
    EXPECT_EQ(modem.plays().size(), 1);
    EXPECT_EQ(statusTexts.filter(QStringLiteral("Voice Modem in use or fail.")).size(), 2);
}

TEST_F(VoiceCallTest, EmptyNumbersAreNotDialledAndTheHangUpButtonEndsTheCall)
{
    modem.numbers["444"] = {"VCON", 0};
    modem.start();
    // A null and a blank number produce no dial at all.
    caller->VoicePhoneCall({QString(), QStringLiteral("  ")}, wave);
    EXPECT_TRUE(dialled().isEmpty());

    const QDateTime start = clock.now();
    // Hangs up from inside the pump as soon as the first play is seen, as a button press would.
    pump.onPump = [&] {
        if (!modem.plays().isEmpty())
            caller->hangUp();
    };
    caller->VoicePhoneCall({QStringLiteral("444")}, wave);
    EXPECT_EQ(dialled(), (QList<QByteArray>{"ATDT444", "ATH"}));
    EXPECT_EQ(modem.plays().size(), 1);
    // With no hang-up, the call would run on to seven plays on the fake clock.
    EXPECT_LT(start.secsTo(clock.now()), 20);
}

TEST_F(VoiceCallTest, AModemThatIsNotThereIsReported)
{
    // A device path inside the temporary directory that does not exist.
    AtVoiceModem missing(dir.filePath(QStringLiteral("ttyNone")), clock, pump);
    ModemVoiceCaller c(missing, clock, pump, [this](const QString& t) { statusTexts << t; });
    c.VoicePhoneCall({QStringLiteral("555")}, wave);
    EXPECT_EQ(statusTexts.filter(QStringLiteral("Voice Modem in use or fail.")).size(), 1);
}

TEST_F(VoiceCallTest, ACallThatFailsIsLeftInTheStatusBarWhenTheAlarmIsOver)
{
    // A port that does not answer, as a plain serial port; then a modem that refuses the call.
    FakeModem plainPort;
    AtVoiceModem plainLine(plainPort.port(), clock, pump);
    ModemVoiceCaller plainCaller(plainLine, clock, pump, [this](const QString& t) { statusTexts << t; });
    modem.numbers["555"] = {"ERROR", 0};
    modem.start();
    struct Case {
        VoiceCaller* caller;
        QString last;
    };
    // Each expected text names the port or the number, in the caller's own wording.
    for (const Case& c : {Case{&plainCaller,
                               QStringLiteral("Modem Not Voice Capable: %1 does not answer as a modem (AT: no reply)")
                                   .arg(plainPort.port())},
                          Case{caller.get(), QStringLiteral("Voice Modem in use or fail. (555)")}}) {
        AlarmSettings settings;
        // Only the voice call runs, so the last status text comes from it.
        settings.recordImage = settings.writeLog = settings.alarmSound = false;
        settings.voiceCall = true;
        settings.phone1 = QStringLiteral("555");
        settings.voiceFile = wave;
        AlarmParts parts;
        parts.clock = &clock;
        parts.pump = &pump;
        parts.voice = c.caller;
        parts.settings = [&settings] { return settings; };
        parts.status = [this](const QString& t) { statusTexts << t; };
        TriggerAlarmSequence alarm(parts);
        WatchState state;
        state.Detecting = true;
        statusTexts.clear();
        // The alarm acts only while detecting, hence Detecting is set above.
        alarm.TriggerAlarm(state);
        ASSERT_FALSE(statusTexts.isEmpty());
        EXPECT_EQ(statusTexts.last(), c.last);
    }
}

TEST(VoiceModemCheckTest, OnlyAModemListingTheVoiceClassIsDialled)
{
    struct Case {
        const char* classes; // nullptr: the port does not answer
        bool voice;
    };
    // A list or a range holding 8 counts as voice. "2.0" and "80" contain the character 8 but must
    // not match class 8; ERROR and silence are not voice.
    for (const Case& c : {Case{"0,1,8", true}, Case{"(0-2,8)", true}, Case{"0,1,2,2.0", false}, Case{"0,1,80", false},
                          Case{"ERROR", false}, Case{nullptr, false}}) {
        const QString what = QString::fromLatin1(c.classes ? c.classes : "silent");
        FakeModem modem;
        FakeClock clock;
        FakePump pump{clock, 100, 2};
        pump.settle = [&modem] { modem.settle(); };
        modem.numbers["555"] = {"BUSY", 0};
        // Without start the fake port stays silent.
        if (c.classes) {
            modem.classes = c.classes;
            modem.start();
        }
        AtVoiceModem line(modem.port(), clock, pump);
        QStringList statusTexts;
        ModemVoiceCaller caller(line, clock, pump, [&](const QString& t) { statusTexts << t; });
        int unticked = 0;
        // Called once when the modem proves not to be voice capable, and never otherwise.
        caller.onNotVoiceCapable([&] { ++unticked; });
        const QString failure = caller.VoicePhoneCall({QStringLiteral("555")}, QStringLiteral("none.wav"));
        const bool dialled = modem.commands().contains("ATDT555");
        EXPECT_EQ(dialled, c.voice) << qPrintable(what);
        EXPECT_EQ(unticked, c.voice ? 0 : 1) << qPrintable(what);
        EXPECT_EQ(statusTexts.contains(QStringLiteral("Modem Not Voice Capable")), !c.voice) << qPrintable(what);
        EXPECT_EQ(failure.startsWith(QStringLiteral("Modem Not Voice Capable: ")), !c.voice) << qPrintable(what);

        QString text;
        // The standalone check agrees with the caller, and on success reports exactly "Voice
        // Modem".
        EXPECT_EQ(askVoiceModem(modem.port(), clock, pump, &text), c.voice) << qPrintable(what);
        EXPECT_EQ(text.startsWith(QStringLiteral("Modem Not Voice Capable")), !c.voice) << qPrintable(text);
        if (c.voice)
            EXPECT_EQ(text, QStringLiteral("Voice Modem"));
    }
}

} // namespace
