/*
 * Opens a "Load Wave" file dialog over .wav files in the given folder and returns the chosen path,
 * or current when the dialog returns an empty name.
 */
#include "sentrova/windows/wave_chooser.h"

#include <QFileDialog>

namespace sentrova {

QString chooseWaveFile(QWidget* owner, const QString& current, const QString& folder)
{
    const QString chosen = QFileDialog::getOpenFileName(owner, QStringLiteral("Load Wave"), folder,
                                                        QStringLiteral("Wave Files (*.wav)"));
    return chosen.isEmpty() ? current : chosen;
}

} // namespace sentrova
