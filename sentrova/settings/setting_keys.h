#pragma once
#include <QHash>
#include <QList>
#include <QString>

namespace sentrova {

// A key of section "setting" with the text that stands in when it is missing. A secret
// (a password) lives in the owner-only secret store, never in the settings file.
struct SettingKey {
    const char* key;
    const char* fallback;
    bool secret = false;
};

// The keys of the main window, in the order they are read, then those only the alarm reads.
const QList<SettingKey>& settingKeys();

// The settings as texts by key.
using SettingTexts = QHash<QString, QString>;

// Every key of settingKeys(), missing ones as their fallback, secrets from the secret store.
SettingTexts readSettings(const QString& file);

// Moves passwords an older version kept in the settings file into the secret store and
// takes them out of the settings file. False, with the reason, when a file could not be written.
bool moveOldPasswords(const QString& file, QString* reason);

// The stored text of the key, or its fallback when the texts lack it.
QString settingText(const SettingTexts& texts, const QString& key);

// Writes the given keys in one go, the secrets to the secret store; other keys of the file
// stay as they are. False, with the reason, when a file could not be written.
bool writeSettings(const QString& file, const QList<std::pair<QString, QString>>& values, QString* reason);

} // namespace sentrova
