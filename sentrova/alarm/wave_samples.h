#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace sentrova {

// The modem's sample format: 8000 samples a second, one unsigned byte each, mono.
inline constexpr int kModemSampleRate = 8000;

// A PCM wave file (8 or 16 bits, mono or stereo, any rate) in the modem's sample format;
// nothing, with the reason, when the bytes are no such file.
std::optional<QByteArray> modemSamples(const QByteArray& wave, QString* reason);

} // namespace sentrova
