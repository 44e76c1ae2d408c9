#pragma once
#include <QString>

namespace sentrova {

// Passwords of mail, FTP and dial-up: section "setting" of a file beside the settings that
// only its owner may read or write. They are never logged nor shown.
QString secretsFileFor(const QString& settingsFile);
QString GetSecret(const QString& settingsFile, const QString& key);
// False, with the reason, when the file could not be written.
bool SaveSecret(const QString& settingsFile, const QString& key, const QString& value, QString* reason);

} // namespace sentrova
