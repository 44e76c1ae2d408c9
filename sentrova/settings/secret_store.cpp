/*
 * Keeps passwords in a second INI file beside the settings file, in section "setting". Reading
 * gives an empty text when that file cannot be loaded. Saving creates the folder first and writes
 * the file readable by its owner only.
 */
#include "sentrova/settings/secret_store.h"

#include "platform/settings/ini_file.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QFileInfo>

namespace sentrova {

namespace {
const QString kSection = QStringLiteral("setting");
}

QString secretsFileFor(const QString& settingsFile)
{
    const QFileInfo info(settingsFile);
    // completeBaseName drops only the last suffix, so "a.b.ini" in a folder gives
    // "a.b-secrets.ini" in the same folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-secrets.ini"));
}

QString GetSecret(const QString& settingsFile, const QString& key)
{
    settings::IniFile ini;
    if (!ini.load(secretsFileFor(settingsFile)))
        return {};
    return ini.value(kSection, key, QString());
}

bool SaveSecret(const QString& settingsFile, const QString& key, const QString& value, QString* reason)
{
    const QString file = secretsFileFor(settingsFile);
    QDir().mkpath(QFileInfo(file).absolutePath());
    return settings::IniFile::change(
        file, [&](settings::IniFile& ini) { ini.setValue(kSection, key, value); }, reason,
        settings::WriteOptions::ownerOnly());
}

} // namespace sentrova
