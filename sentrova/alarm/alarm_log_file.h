#pragma once
#include "sentrova/alarm/alarm_parts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace sentrova {

// One line of sentrova.log: when the alarm started, its picture and the motion level.
struct LogRecord {
    QDateTime when;
    QString picture;
    qint32 level = 0;
};

// The path of sentrova.log in the program folder.
QString logFilePath(const QString& folder);

// The record as a line of the log, ended by CR LF: #yyyy-MM-dd hh:mm:ss#,"name",level
// (at midnight only the date stands between the '#').
QByteArray logLine(const LogRecord& record);

// The record of one line; nothing for a line that is not a record or names a picture in
// another form than "sv" with a number and ".jpg", or "no_pic.jpg".
std::optional<LogRecord> parseLogLine(QByteArrayView line);

// The records of the log, oldest first; lines that are not records are left out. Nothing,
// with the reason, when the log is there but cannot be read; a missing log reads as empty.
std::optional<QList<LogRecord>> readLog(const QString& path, QString* reason);

// Appends one record to the log, creating it when missing. The log is never cut: when it
// cannot be read whole, nothing is written. False, with the reason, when not appended.
bool appendLog(const QString& path, const LogRecord& record, QString* reason);

// Deletes the log, then every picture "sv" number ".jpg" in the folder. Stops at the first
// deletion that fails. True when the log was there and the log and all pictures are gone.
bool DeleteLogFile(const QString& folder, QString* reason);

// WriteLog: each alarm appended to sentrova.log in the program folder.
class AlarmLogFile final : public AlarmLog {
public:
    explicit AlarmLogFile(QString folder);
    QString write(const QDateTime& when, const QString& picture, int motionLevel) override;

private:
    QString folder_;
};

} // namespace sentrova
