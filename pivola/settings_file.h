#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace pivola {

// The six values of pivola.ini, one a line, in this order.
struct SettingsValues {
    QString defaultGroup; // "texto"
    int abandon = 0;      // " 0" / " 1"
    int reportErrors = 1;
    int startMinimized = 0;
    bool individual = true; // #TRUE# / #FALSE#
    bool collective = false;
};

// What a pivola.ini says, line by line: a missing line, or a line 5 or 6 that is neither a
// Boolean word nor a number, leaves its value unset.
struct SettingsLines {
    std::optional<QString> defaultGroup;
    std::optional<int> abandon;
    std::optional<int> reportErrors;
    std::optional<int> startMinimized;
    std::optional<bool> individual;
    std::optional<bool> collective;
};

// The file's bytes: Windows-1252, CR LF after each line. Refuses a default group that the
// code page cannot hold (nullopt, *error says why).
std::optional<QByteArray> formatSettings(const SettingsValues& values, QString* error = nullptr);

// Each line's value is the line without its first and last character; lines after the
// sixth are ignored.
SettingsLines parseSettings(QByteArrayView bytes);

// The leading number of a text rounded to a whole number as the old runtime does (half to
// even): blanks first are skipped, 0 when there is none.
int leadingWholeNumber(const QString& text);

} // namespace pivola
