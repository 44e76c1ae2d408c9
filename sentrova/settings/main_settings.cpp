/*
 * Reads and writes the settings file for the main window. load first moves old passwords out of
 * the file and then reads every key into loaded_. save writes only the shown keys, while the
 * capture device and the picture number are written one key at a time as they change. The helpers
 * at the end turn stored text into a 16-bit integer and into a check state of 0, 1 or 2.
 */
#include "sentrova/settings/main_settings.h"

#include "platform/runtime/val.h"
#include "sentrova/settings/settings_store.h"

#include <algorithm>
#include <cmath>

namespace sentrova {

// An empty name selects the user's default settings file.
MainSettings::MainSettings(const QString& file) : file_(file.isEmpty() ? defaultSettingsFile() : file) {}

bool MainSettings::load(QString* message)
{
    QString reason;
    const bool moved = moveOldPasswords(file_, &reason);
    if (!moved && message)
        *message = QStringLiteral("The passwords could not be moved out of the settings file: ") + reason;
    // The keys are read even when the move failed, and readSettings still falls back to a password
    // left in the file. The return value reports only the move.
    loaded_ = readSettings(file_);
    return moved;
}

QString MainSettings::text(const QString& key) const { return settingText(loaded_, key); }

const QStringList& MainSettings::shownKeys()
{
    // The picture number is kept by the alarm as each picture is saved, and the capture
    // device when it is chosen: neither is written with these, so no older value comes back.
    static const QStringList keys = {"isp",
                                     "login",
                                     "psw",
                                     "redial",
                                     "txtFromEmailAddress",
                                     "txtToEmailAddress",
                                     "txtEmailServer",
                                     "txtEmailBodyOfMessage",
                                     "smtp_port",
                                     "start_detect",
                                     "alarm_again",
                                     "alarm_file",
                                     "dur",
                                     "ftpsite",
                                     "fname",
                                     "fpassword",
                                     "fdir",
                                     "slider",
                                     "check1",
                                     "check2",
                                     "check3",
                                     "check4",
                                     "check5",
                                     "check6",
                                     "check8",
                                     "voicemodem",
                                     "voicefile",
                                     "voicephone1",
                                     "voicephone2",
                                     "ftp_plain_password",
                                     "smtp_plain_password"};
    return keys;
}

// A shown value replaces the loaded one. A key only in loaded_, such as smtp_user, keeps the text
// it was read with.
SettingTexts MainSettings::withShown(const SettingTexts& shown) const
{
    SettingTexts texts = loaded_;
    for (auto it = shown.constBegin(); it != shown.constEnd(); ++it)
        texts.insert(it.key(), it.value());
    return texts;
}

// A shown key missing from shown is written with its settingKeys fallback, not with the loaded
// text, so callers should pass a complete set such as the result of withShown.
bool MainSettings::save(const SettingTexts& shown, QString* message) const
{
    QList<std::pair<QString, QString>> values;
    for (const QString& key : shownKeys())
        values.append({key, settingText(shown, key)});
    QString reason;
    if (writeSettings(file_, values, &reason))
        return true;
    if (message)
        *message = QStringLiteral("The settings could not be saved: ") + reason;
    return false;
}

int MainSettings::savedDevice() const
{
    // The stored text is rounded, so "1.5" gives 2 and text that is not a number gives 0. No check
    // is made that the device exists.
    return int(std::lround(GetSetting(file_, QStringLiteral("cap_driver_index"), QStringLiteral("0")).toDouble()));
}

bool MainSettings::keepDevice(int index, QString* message) const
{
    QString reason;
    if (SaveSetting(file_, QStringLiteral("cap_driver_index"), QString::number(index), &reason))
        return true;
    if (message)
        *message = QStringLiteral("The capture device could not be kept for the next start: ") + reason;
    return false;
}

bool MainSettings::restartPictureNumbers(QString* message) const
{
    QString reason;
    if (SaveSetting(file_, QStringLiteral("nextnum"), QStringLiteral("0"), &reason))
        return true;
    if (message)
        *message = QStringLiteral("The picture number could not be kept: ") + reason;
    return false;
}

// The number runtime::Val gives is clamped to the 16-bit range and then truncated toward zero. For
// example, 40000 gives 32767 and -3.7 gives -3.
int storedInteger(const QString& text) { return int(std::trunc(std::clamp(runtime::Val(text), -32768.0, 32767.0))); }

int checkValue(const QString& text)
{
    const int v = storedInteger(text);
    // For example, "2.9" truncates to 2 and stays 2, while "3" and "-1" become 0.
    return v == 1 || v == 2 ? v : 0;
}

QString checkText(int value) { return QString::number(value == 1 || value == 2 ? value : 0); }

} // namespace sentrova
