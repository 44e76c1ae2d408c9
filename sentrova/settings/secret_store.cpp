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
    settings::IniFile ini;
    if (!ini.load(file, reason))
        return false;
    ini.setValue(kSection, key, value);
    QChar refused;
    const std::optional<QByteArray> bytes = ini.bytes(&refused);
    if (!bytes) {
        if (reason)
            *reason = QStringLiteral("The character %1 cannot be stored.").arg(refused);
        return false;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    return settings::writeWholeFile(file, *bytes, reason, settings::WriteOptions::ownerOnly());
}

} // namespace sentrova
