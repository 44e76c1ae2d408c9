/*
 * Defines each key's name, fallback text and secret flag in settingKeys. readSettings builds a
 * text for every key, taking passwords from the secret store. writeSettings puts plain keys in the
 * settings file and secret keys in the store, and moveOldPasswords moves passwords still left in
 * the settings file into the store.
 */
#include "sentrova/settings/setting_keys.h"

#include "platform/settings/ini_file.h"
#include "sentrova/settings/secret_store.h"

#include <QDir>
#include <QFileInfo>

namespace sentrova {

namespace {
const QString kSection = QStringLiteral("setting");

// This is a linear search over the table; a name not in the table gives null.
const SettingKey* findKey(const QString& key)
{
    for (const SettingKey& k : settingKeys()) {
        if (key == QLatin1String(k.key))
            return &k;
    }
    return nullptr;
}
} // namespace

const QList<SettingKey>& settingKeys()
{
    static const QList<SettingKey> keys = {
        {"isp", ""},
        {"login", ""},
        {"psw", "", true},
        {"redial", "9"},
        {"txtFromEmailAddress", ""},
        {"txtToEmailAddress", ""},
        {"txtEmailServer", "smtp."},
        {"txtEmailBodyOfMessage", "Invader detected at Home !!"},
        {"smtp_port", "25"},
        {"start_detect", "2"},
        {"alarm_again", "10"},
        {"alarm_file", "alarm.wav"},
        {"dur", "300"},
        {"ftpsite", ""},
        {"fname", ""},
        {"fpassword", "", true},
        {"fdir", "/picture.jpg"},
        {"slider", "4"},
        {"check1", "1"},
        {"check2", "0"},
        {"check3", "0"},
        {"check4", "1"},
        {"check5", "1"},
        {"check6", "0"},
        {"check8", "0"},
        {"voicephone1", ""},
        {"voicephone2", ""},
        {"voicefile", "hello.wav"},
        {"nextnum", "0"},
        {"voicemodem", "-1"},
        {"cap_driver_index", "0"},
        // The alarm's secure mail and FTP.
        {"smtp_starttls", "0"},
        {"smtp_user", ""},
        {"smtp_password", "", true},
        {"ftp_tls", "0"},
        {"smtp_plain_password", "0"},
        {"ftp_plain_password", "0"},
        {"tls_ca_file", ""},
    };
    return keys;
}

SettingTexts readSettings(const QString& file)
{
    settings::IniFile ini;
    // The load result is ignored, so a missing or unreadable file gives every key its fallback.
    ini.load(file);
    SettingTexts texts;
    for (const SettingKey& k : settingKeys()) {
        const QString key = QString::fromLatin1(k.key);
        QString text = ini.value(kSection, key, QString::fromLatin1(k.fallback));
        // A password an older version kept in the settings file counts until it is moved.
        if (k.secret) {
            // A non-empty secret wins. If the store is empty but the file holds "x", "x" is kept
            // until it is moved; if both are empty, the text is empty.
            if (const QString secret = GetSecret(file, key); !secret.isEmpty() || text.isEmpty())
                text = secret;
        }
        texts.insert(key, text);
    }
    return texts;
}

// Any secret key present in the file is removed from it, even when empty, but only after a
// non-empty one has been saved to an empty store. When nothing is found, true is returned without
// rewriting the file.
bool moveOldPasswords(const QString& file, QString* reason)
{
    settings::IniFile ini;
    if (!ini.load(file, reason))
        return false;
    QStringList moved;
    for (const SettingKey& k : settingKeys()) {
        const QString key = QString::fromLatin1(k.key);
        const std::optional<QString> old = ini.value(kSection, key);
        if (!k.secret || !old)
            continue;
        // One the secret store holds already is the newer.
        if (!old->isEmpty() && GetSecret(file, key).isEmpty() && !SaveSecret(file, key, *old, reason))
            return false;
        moved << key;
    }
    return moved.isEmpty()
        || settings::IniFile::change(
               file,
               [&](settings::IniFile& now) {
                   for (const QString& key : std::as_const(moved))
                       now.remove(kSection, key);
               },
               reason);
}

QString settingText(const SettingTexts& texts, const QString& key)
{
    if (auto it = texts.constFind(key); it != texts.constEnd())
        return *it;
    // A key absent from texts gets its table fallback, and a name not in the table gives an empty
    // text.
    const SettingKey* k = findKey(key);
    return k ? QString::fromLatin1(k->fallback) : QString();
}

bool writeSettings(const QString& file, const QList<std::pair<QString, QString>>& values, QString* reason)
{
    const auto secret = [](const QString& key) {
        const SettingKey* k = findKey(key);
        return k && k->secret;
    };
    // The settings file is written first. Secret keys are only removed from it, and if that write
    // fails, the store is left untouched.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const bool written = settings::IniFile::change(
        file,
        [&](settings::IniFile& ini) {
            for (const auto& [key, value] : values) {
                // A password an older version left in the settings file does not stay there.
                if (secret(key))
                    ini.remove(kSection, key);
                else
                    ini.setValue(kSection, key, value);
            }
        },
        reason);
    if (!written)
        return false;
    for (const auto& [key, value] : values) {
        // A password is written to the store only when it differs from the stored one, so
        // unchanged passwords do not rewrite the secrets file.
        if (secret(key) && GetSecret(file, key) != value && !SaveSecret(file, key, value, reason))
            return false;
    }
    return true;
}

} // namespace sentrova
