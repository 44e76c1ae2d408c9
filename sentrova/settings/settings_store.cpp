/*
 * Reads and writes single keys of the "setting" section of an INI file through settings::IniFile.
 * GetSetting loads the whole file on each call. SaveSetting creates the parent folder first, then
 * hands a single setValue to IniFile::change, which passes back any failure through reason.
 */
#include "sentrova/settings/settings_store.h"

#include "platform/settings/ini_file.h"

#include <QDir>
#include <QStandardPaths>

namespace sentrova {

namespace {
const QString kSection = QStringLiteral("setting");
}

QString defaultSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("suite/sentrova.ini"));
}

QString GetSetting(const QString& file, const QString& key, const QString& fallback)
{
    settings::IniFile ini;
    // A missing or unreadable file gives the fallback, just as a missing key does.
    if (!ini.load(file))
        return fallback;
    return ini.value(kSection, key, fallback);
}

bool SaveSetting(const QString& file, const QString& key, const QString& value, QString* reason)
{
    // The result of mkpath is not checked, so a folder that cannot be made is left for change to
    // report.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return settings::IniFile::change(
        file, [&](settings::IniFile& ini) { ini.setValue(kSection, key, value); }, reason);
}

} // namespace sentrova
