#include "sentrova/alarm/alarm_sound.h"

#include "sentrova/alarm/alarm_wait.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace sentrova {

void WaveSound::play(const QString& waveFile)
{
    if (waveFile.isEmpty() || !QFileInfo::exists(waveFile))
        return;
    QSoundEffect effect;
    // The waits below end when the sound is loaded or has ended, not on a turn of their own.
    QObject::connect(&effect, &QSoundEffect::statusChanged, &effect, [this] { pump_.wake(); });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &effect, [this] { pump_.wake(); });
    effect.setSource(QUrl::fromLocalFile(QFileInfo(waveFile).absoluteFilePath()));
    QElapsedTimer waited;
    waited.start();
    auto waitWhile = [&](auto going, qint64 mostMs) {
        for (qint64 left = mostMs - waited.elapsed(); going() && left > 0; left = mostMs - waited.elapsed())
            pump_.pumpFor(int(left));
    };
    waitWhile([&] { return effect.status() == QSoundEffect::Loading; }, 5000);
    if (effect.status() != QSoundEffect::Ready)
        return;
    effect.play();
    // A sound that never ends (a device that does not play) is given up after ten minutes.
    waited.restart();
    waitWhile([&] { return effect.isPlaying(); }, 600000);
}

} // namespace sentrova
