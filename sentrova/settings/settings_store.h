#pragma once
#include <QString>

namespace sentrova {

// Sentrova's settings: section "setting" of <config>/suite/sentrova.ini.
QString defaultSettingsFile();
QString GetSetting(const QString& file, const QString& key, const QString& fallback);
// False, with the reason, when the file could not be written.
bool SaveSetting(const QString& file, const QString& key, const QString& value, QString* reason);

} // namespace sentrova
