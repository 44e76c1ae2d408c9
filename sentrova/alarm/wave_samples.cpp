/*
 * Turns a RIFF wave file into the modem's format: 8000 mono unsigned bytes per second. It walks
 * the chunks, takes the layout from "fmt " and the samples from "data", and mixes the channels
 * into one level per frame. It then resamples by picking, for each output sample, the frame at or
 * before that instant.
 */
#include "sentrova/alarm/wave_samples.h"

#include <QtEndian>

namespace sentrova {

namespace {

quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

} // namespace

std::optional<QByteArray> modemSamples(const QByteArray& wave, QString* reason)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") {
        *reason = QStringLiteral("not a wave file");
        return std::nullopt;
    }
    int channels = 0, rate = 0, bits = 0;
    QByteArray data;
    bool haveData = false;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        // A chunk size past the end is cut to the bytes that remain, so a truncated data chunk
        // still yields what is there.
        const qsizetype size = std::min<qsizetype>(u32(wave, at + 4), wave.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            // Format code 1 is plain PCM; offsets follow the fmt chunk layout, with bits per
            // sample at byte 22.
            if (u16(wave, at + 8) != 1) {
                *reason = QStringLiteral("the wave file is not plain PCM");
                return std::nullopt;
            }
            channels = u16(wave, at + 10);
            rate = int(u32(wave, at + 12));
            bits = u16(wave, at + 22);
        } else if (id == "data") {
            data = wave.mid(at + 8, size);
            haveData = true;
        }
        // Chunks are padded to an even size, so an odd size skips one more byte.
        at += 8 + size + (size & 1);
    }
    if (!haveData || channels < 1 || channels > 2 || rate <= 0 || (bits != 8 && bits != 16)) {
        *reason = QStringLiteral("the wave file is not 8 or 16-bit PCM in one or two channels");
        return std::nullopt;
    }
    const int frameBytes = channels * bits / 8;
    // A trailing partial frame is dropped.
    const qsizetype frames = data.size() / frameBytes;
    auto level = [&](qsizetype frame) { // -32768 to 32767, the channels mixed
        int sum = 0;
        const char* p = data.constData() + frame * frameBytes;
        for (int c = 0; c < channels; ++c)
            sum += bits == 8 ? (int(static_cast<uchar>(p[c])) - 128) * 256 : int(qFromLittleEndian<qint16>(p + 2 * c));
        return sum / channels;
    };
    QByteArray out;
    // For example, one second at 44100 Hz gives 44100 frames and 8000 output samples.
    const qsizetype count = frames * kModemSampleRate / rate;
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // There is no filtering: sample 1 at 44100 Hz takes frame 5, since 44100/8000 is 5.5,
        // which is truncated to 5.
        const qsizetype frame = std::min(frames - 1, i * rate / kModemSampleRate);
        out += char(uchar((level(frame) >> 8) + 128));
    }
    return out;
}

} // namespace sentrova
