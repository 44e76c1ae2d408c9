#pragma once
#include <QString>

class QWidget;

namespace sentrova {

// The "Load Wave" chooser of the alarm sound and of the call's message: the chosen file, or
// the current one when the chooser is cancelled.
QString chooseWaveFile(QWidget* owner, const QString& current, const QString& folder);

} // namespace sentrova
