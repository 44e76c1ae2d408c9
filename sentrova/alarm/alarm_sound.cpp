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
    effect.setSource(QUrl::fromLocalFile(QFileInfo(waveFile).absoluteFilePath()));
    QElapsedTimer waited;
    waited.start();
    while (effect.status() == QSoundEffect::Loading && waited.elapsed() < 5000)
        pump_.pumpOnce();
    if (effect.status() != QSoundEffect::Ready)
        return;
    effect.play();
    // A sound that never ends (a device that does not play) is given up after ten minutes.
    waited.restart();
    while (effect.isPlaying() && waited.elapsed() < 600000)
        pump_.pumpOnce();
}

} // namespace sentrova
