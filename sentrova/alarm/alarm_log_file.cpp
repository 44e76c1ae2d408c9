/*
 * Keeps the alarm log as sentrova.log in the program folder, one record per CRLF-ended Latin-1
 * line of the form #date[ time]#,"picture",level. Reading parses each line and silently drops any
 * that fail the record or picture checks. Appending goes through settings::changeWholeFile, which
 * is handed the current contents and writes back the result. Deleting removes the log under the
 * writers' shared lock, then removes the sv pictures in the folder.
 */
#include "sentrova/alarm/alarm_log_file.h"

#include "platform/settings/text_lines.h"
#include "platform/settings/shared_file.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace sentrova {

namespace {

const QRegularExpression& pictureForm()
{
    // The picture is sv with at least four digits, or no_pic, with a .jpg extension. Records
    // naming anything else are dropped.
    static const QRegularExpression re(QStringLiteral("^(sv[0-9]{4,}\\.jpg|no_pic\\.jpg)$"));
    return re;
}

const QRegularExpression& recordForm()
{
    static const QRegularExpression re(
        QStringLiteral("^#(\\d{4}-\\d{2}-\\d{2})(?: (\\d{2}:\\d{2}:\\d{2}))?#,\"([^\"]*)\",(-?\\d{1,10})\\s*$"));
    return re;
}

} // namespace

QString logFilePath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("sentrova.log")); }

QByteArray logLine(const LogRecord& record)
{
    const QDateTime when = record.when;
    QString stamp = when.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QTime t = when.time();
    // At exactly midnight only the date is written, and parseLogLine reads a missing time back as
    // 00:00.
    if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
        stamp += QLatin1Char(' ') + when.time().toString(QStringLiteral("hh:mm:ss"));
    // For a record at 08:15:00 with picture sv0001.jpg and level 42, the line is #yyyy-MM-dd
    // 08:15:00#,"sv0001.jpg",42 followed by CRLF.
    const QString line = QStringLiteral("#%1#,\"%2\",%3\r\n").arg(stamp, record.picture).arg(record.level);
    return line.toLatin1();
}

std::optional<LogRecord> parseLogLine(QByteArrayView line)
{
    // Decoded as Latin-1, to match how logLine encodes.
    const QRegularExpressionMatch m = recordForm().match(QString::fromLatin1(line));
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    const QTime time = m.capturedLength(2) ? QTime::fromString(m.captured(2), QStringLiteral("hh:mm:ss")) : QTime(0, 0);
    bool ok = false;
    const qint32 level = m.captured(4).toInt(&ok);
    // The pattern only shapes the digits, so an impossible month or hour is caught by isValid. A
    // ten-digit level beyond int range, such as 9999999999, fails toInt.
    if (!date.isValid() || !time.isValid() || !ok || !pictureForm().match(m.captured(3)).hasMatch())
        return std::nullopt;
    return LogRecord{QDateTime(date, time), m.captured(3), level};
}

std::optional<QList<LogRecord>> readLog(const QString& path, QString* reason)
{
    // A missing file is an empty log, not an error.
    if (!QFileInfo::exists(path))
        return QList<LogRecord>{};
    const std::optional<QByteArray> bytes = settings::readWholeFile(path, reason);
    // A read failure returns nothing, with reason set by readWholeFile.
    if (!bytes)
        return std::nullopt;
    QList<LogRecord> records;
    for (QByteArrayView line : settings::splitLines(*bytes)) {
        if (std::optional<LogRecord> r = parseLogLine(line))
            records.append(*r);
    }
    return records;
}

bool appendLog(const QString& path, const LogRecord& record, QString* reason)
{
    const auto append = [&](const std::optional<QByteArray>& current, QString*) {
        // current is empty when the file does not exist yet, and then the record becomes the first
        // line.
        QByteArray bytes = current.value_or(QByteArray());
        // A last line left without its end is closed before the new record.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
        return std::optional(bytes + logLine(record));
    };
    return settings::changeWholeFile(path, append, reason);
}

bool DeleteLogFile(const QString& folder, QString* reason)
{
    const QString log = logFilePath(folder);
    {
        // Under the lock of the log's writers, so that none puts back the log it read before.
        const settings::SharedFileLock lock(log);
        // A missing log returns false without setting reason, and this check comes before the lock
        // check.
        if (!QFileInfo::exists(log))
            return false;
        if (!lock.held()) {
            *reason = lock.reason();
            return false;
        }
        QFile file(log);
        // The lock is released at the end of this block, before the pictures are removed.
        if (!file.remove()) {
            *reason = file.errorString();
            return false;
        }
    }
    // The glob below also matches names such as svx.jpg, so this pattern keeps only sv followed by
    // digits. It takes any number of digits, more than pictureForm requires.
    static const QRegularExpression picture(QStringLiteral("^sv[0-9]+\\.jpg$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("sv*.jpg")}, QDir::Files)) {
        if (!picture.match(name).hasMatch())
            continue;
        QFile p(dir.filePath(name));
        // Removal stops at the first picture that cannot be deleted and reports its name. Pictures
        // removed before it stay removed.
        if (!p.remove()) {
            *reason = name + QStringLiteral(": ") + p.errorString();
            return false;
        }
    }
    return true;
}

AlarmLogFile::AlarmLogFile(QString folder) : folder_(std::move(folder)) {}

QString AlarmLogFile::write(const QDateTime& when, const QString& picture, int motionLevel)
{
    // Preset so that an empty folder_ reports this reason. Otherwise appendLog is handed reason to
    // fill on failure.
    QString reason = QStringLiteral("there is no program folder");
    if (!folder_.isEmpty() && appendLog(logFilePath(folder_), {when, picture, motionLevel}, &reason))
        return {};
    return QStringLiteral("The alarm could not be written to the log: ") + reason;
}

} // namespace sentrova
