#pragma once
#include "sentrova/settings/setting_keys.h"

#include <QString>
#include <QStringList>

namespace sentrova {

// The settings file as the main window uses it: every key read on start, the keys its tabs
// show written back on close, the capture device and the picture number kept as they change.
// Keys no tab shows (the mail account, the picture number, the TLS settings set by hand)
// keep the text they were read with.
class MainSettings {
public:
    // file: empty for the user's settings file.
    explicit MainSettings(const QString& file = {});

    const QString& file() const { return file_; }

    // Reads every key, passwords an older version kept in the file moved to the secret
    // store first; false, with the message for the status bar, when they could not be moved.
    bool load(QString* message = nullptr);
    const SettingTexts& loaded() const { return loaded_; }
    // The text read for the key, or its fallback.
    QString text(const QString& key) const;

    // The keys the tabs show, in the order they are written.
    static const QStringList& shownKeys();
    // The texts read on start with the shown ones over them.
    SettingTexts withShown(const SettingTexts& shown) const;
    // Writes the shown keys; false, with the message for the status bar, when they could
    // not be written.
    bool save(const SettingTexts& shown, QString* message) const;

    // The capture device kept for the next start, as stored: rounded, not yet checked.
    int savedDevice() const;
    bool keepDevice(int index, QString* message) const;
    // The pictures are numbered from 0 again.
    bool restartPictureNumbers(QString* message) const;

private:
    QString file_;
    SettingTexts loaded_;
};

// A check box's stored value: 0 off, 1 on, 2 grayed (any other number is off).
int checkValue(const QString& text);
QString checkText(int value);
// A stored number as the slider and the check boxes read it: truncated to 16 bits.
int storedInteger(const QString& text);

} // namespace sentrova
