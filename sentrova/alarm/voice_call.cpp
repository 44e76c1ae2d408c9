/*
 * Places an alarm's voice call through a VoiceLine: VoicePhoneCall checks the modem once, loads
 * the wave message into modem samples, then runs call() for each number in turn. Each call()
 * dials, then polls the line until the call ends, fails, times out or hang-up is asked. Answered
 * and Played events start the message. hangUpAsked_ is the only state shared with hangUp(), and
 * call() resets it before each number. Failures are gathered as lines of text.
 */
#include "sentrova/alarm/voice_call.h"

#include "platform/settings/whole_file.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/voice_line.h"
#include "sentrova/alarm/wave_samples.h"
#include "sentrova/detection/clock.h"

#include <algorithm>

namespace sentrova {

namespace {
// About 69 seconds per number, counted from the dial.
constexpr double kCallSeconds = 69;
constexpr int kReplays = 6;
} // namespace

const QString kNotVoiceCapable = QStringLiteral("Modem Not Voice Capable");

void ModemVoiceCaller::status(const QString& text)
{
    if (status_)
        status_(text);
}

QString ModemVoiceCaller::VoicePhoneCall(const QStringList& numbers, const QString& waveFile)
{
    QString failure;
    // When every number is blank, the modem is not touched and no failure is reported.
    if (std::all_of(numbers.begin(), numbers.end(), [](const QString& n) { return n.trimmed().isEmpty(); }))
        return failure;
    // A port that cannot be opened is told by the call itself.
    if (line_.carriesVoice(&failure) == VoiceLine::Voice::NotCarried) {
        // A modem without voice stops the whole call before any number is dialled; the reason from
        // carriesVoice follows the status text.
        status(kNotVoiceCapable);
        if (notVoiceCapable_)
            notVoiceCapable_();
        return kNotVoiceCapable + QStringLiteral(": ") + failure;
    }
    QStringList failures;
    QByteArray samples;
    QString reason;
    // An unreadable or unusable wave file is reported, yet the numbers are still called, only with
    // nothing played.
    if (const std::optional<QByteArray> wave = settings::readWholeFile(waveFile, &reason)) {
        if (const std::optional<QByteArray> s = modemSamples(*wave, &reason))
            samples = *s;
    }
    if (samples.isEmpty()) {
        failures << QStringLiteral("The message %1 cannot be played: %2").arg(waveFile, reason);
        status(failures.last());
    }
    for (const QString& number : numbers)
        if (!number.trimmed().isEmpty())
            if (const QString f = call(number.trimmed(), samples); !f.isEmpty())
                failures << f;
    return failures.join(QLatin1Char('\n'));
}

QString ModemVoiceCaller::call(const QString& number, const QByteArray& samples)
{
    // Cleared per number so that a hang-up pressed during one call does not cut the next one
    // short.
    hangUpAsked_ = false;
    status(QStringLiteral("Voice Phone Call. "));
    QString failure;
    QString told;
    if (line_.dial(number, &failure)) {
        int replays = 0;
        const double start = clock_.secondsOfDay();
        while (!hangUpAsked_ && elapsedSeconds(start, clock_.secondsOfDay()) <= kCallSeconds) {
            const VoiceLine::Event e = line_.poll();
            if (e == VoiceLine::Event::Ended)
                break;
            if (e == VoiceLine::Event::Failed) {
                told = QStringLiteral("Voice Modem in use or fail.");
                status(told);
                break;
            }
            // Answered starts the message; each Played event replays it until six replays have
            // been counted, after which Played is ignored and the call runs on until it ends or
            // the time is up.
            if (e == VoiceLine::Event::Answered || (e == VoiceLine::Event::Played && replays < kReplays)) {
                if (e == VoiceLine::Event::Played)
                    ++replays;
                // The wait runs the pump, so a hang-up can arrive during it; hence the flag is
                // checked again before playing.
                WaitSeconds(2, clock_, pump_);
                if (!hangUpAsked_ && !samples.isEmpty())
                    line_.play(samples);
            } else if (e == VoiceLine::Event::None) {
                pump_.pumpOnce();
            }
        }
    } else {
        told = QStringLiteral("Voice Modem in use or fail. ") + failure;
        status(told);
    }
    // Stop and hang-up run on every path, including a failed dial.
    line_.stop();
    line_.hangUp();
    status(QStringLiteral("Hangup Voice Phone Call. "));
    // A failure carries the number in brackets, for example "Voice Modem in use or fail.
    // (5551234)".
    return told.isEmpty() ? QString() : told + QStringLiteral(" (%1)").arg(number);
}

} // namespace sentrova
