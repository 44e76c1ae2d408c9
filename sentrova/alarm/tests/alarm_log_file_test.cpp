/*
 * Tests the alarm log: the fixed line format and its parsing, lines that must be refused,
 * appending after a broken tail, a log that cannot be read, deleting the log with its pictures,
 * and two writers plus a deleter at the same time. Records are written by logLine and appendLog or
 * through AlarmLogFile, and read back with parseLogLine and readLog. The last test runs its
 * lambdas through runInChildren and treats any text a lambda returns as a failure.
 */
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "platform/testing/shared_count.h"
#include "sentrova/alarm/alarm_log_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

using namespace sentrova;

// Local time, as the log lines carry no zone.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// A line is "#date time#,\"picture\",level" ended by CR LF; midnight to the second drops the time.
TEST(AlarmLogFileTest, ARecordIsWrittenInTheFixedFormat)
{
    struct Case {
        LogRecord record;
        const char* line;
    } cases[] = {
        {{at(2000, 1, 15, 21, 7, 33), QStringLiteral("sv0012.jpg"), 5}, "#2000-01-15 21:07:33#,\"sv0012.jpg\",5\r\n"},
        // Exactly midnight: the date alone.
        {{at(2024, 2, 29, 0, 0, 0), QStringLiteral("no_pic.jpg"), 0}, "#2024-02-29#,\"no_pic.jpg\",0\r\n"},
        // Milliseconds are no part of the time; a moment after midnight is not midnight.
        {{at(2024, 2, 29, 0, 0, 0, 400), QStringLiteral("sv0000.jpg"), 9}, "#2024-02-29#,\"sv0000.jpg\",9\r\n"},
        {{at(2024, 2, 29, 0, 0, 1), QStringLiteral("sv10000.jpg"), 9}, "#2024-02-29 00:00:01#,\"sv10000.jpg\",9\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logLine(c.record), QByteArray(c.line));
        // Parsed without its CR LF; the time read back has whole seconds, so the expected time
        // loses its milliseconds.
        const std::optional<LogRecord> back = parseLogLine(QByteArrayView(c.line).chopped(2));
        ASSERT_TRUE(back) << c.line;
        EXPECT_EQ(back->when, c.record.when.addMSecs(-c.record.when.time().msec())) << c.line;
        EXPECT_EQ(back->picture, c.record.picture);
        EXPECT_EQ(back->level, c.record.level);
    }
}

TEST(AlarmLogFileTest, OnlyWellFormedRecordsWithAPictureOfOurOwnAreRead)
{
    // Refused: an empty or unframed line, a picture path leaving the folder or absolute, a name
    // not "sv" plus four or more digits, month 13, hour 25, no level, a level beyond the range of
    // int, and a date without '#'.
    const char* refused[] = {
        "",
        "garbage",
        "#2000-01-15 21:07:33#,\"../../etc/passwd\",5",
        "#2000-01-15 21:07:33#,\"/tmp/sv0001.jpg\",5",
        "#2000-01-15 21:07:33#,\"picture.jpg\",5",
        "#2000-01-15 21:07:33#,\"sv12.jpg\",5",
        "#2000-13-15 21:07:33#,\"sv0001.jpg\",5",
        "#2000-01-15 25:07:33#,\"sv0001.jpg\",5",
        "#2000-01-15 21:07:33#,\"sv0001.jpg\",",
        "#2000-01-15 21:07:33#,\"sv0001.jpg\",99999999999",
        "2000-01-15 21:07:33,\"sv0001.jpg\",5",
    };
    for (const char* line : refused)
        EXPECT_FALSE(parseLogLine(QByteArrayView(line))) << line;
}

TEST(AlarmLogFileTest, AppendingKeepsEveryRecordInOrderAndSkipsBrokenLines)
{
    QTemporaryDir dir;
    const QString path = logFilePath(dir.path());
    QString reason;
    // Two alarms in one second give two records.
    ASSERT_TRUE(appendLog(path, {at(2001, 5, 6, 7, 8, 9), QStringLiteral("sv0001.jpg"), 3}, &reason))
        << reason.toStdString();
    // 700 ms later in the same second: both lines are kept, with the same written time.
    ASSERT_TRUE(appendLog(path, {at(2001, 5, 6, 7, 8, 9, 700), QStringLiteral("no_pic.jpg"), 4}, &reason));
    EXPECT_EQ(testing_support::readFile(path),
              "#2001-05-06 07:08:09#,\"sv0001.jpg\",3\r\n#2001-05-06 07:08:09#,\"no_pic.jpg\",4\r\n");

    // A line cut by an old crash, and a last line without its end.
    QByteArray bytes = testing_support::readFile(path) + "#2001-05-06 07:0\r\n#2001-05-07#,\"sv0002.jpg\",6";
    testing_support::writeFile(path, bytes);
    // The append must start on a new line, so the record without its end survives and the cut line
    // is just skipped.
    ASSERT_TRUE(appendLog(path, {at(2001, 5, 8, 1, 2, 3), QStringLiteral("sv0003.jpg"), 7}, &reason));
    const std::optional<QList<LogRecord>> records = readLog(path, &reason);
    ASSERT_TRUE(records);
    QStringList names;
    for (const LogRecord& r : *records)
        names << r.picture;
    EXPECT_EQ(names, QStringList({"sv0001.jpg", "no_pic.jpg", "sv0002.jpg", "sv0003.jpg"}));
    // The record written as a date alone reads back as midnight.
    EXPECT_EQ(records->at(2).when, at(2001, 5, 7, 0, 0, 0));
}

TEST(AlarmLogFileTest, ALogThatCannotBeReadIsNeitherCutNorReplaced)
{
    QTemporaryDir dir;
    // The alarm goes on and is told why the record was lost.
    AlarmLogFile log(dir.filePath(QStringLiteral("missing/folder")));
    EXPECT_TRUE(log.write(QDateTime::currentDateTime(), QStringLiteral("sv0001.jpg"), 1)
                    .startsWith(QStringLiteral("The alarm could not be written to the log")));

    const QString path = logFilePath(dir.path());
    const QByteArray old = "#2001-05-06 07:08:09#,\"sv0001.jpg\",3\r\n";
    testing_support::writeFile(path, old);
    // Write-only; a user who can still read it, such as root, skips the rest.
    QFile::setPermissions(path, QFile::WriteOwner);
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the permission cannot be taken away here";
    QString reason;
    // Failing to read the old lines, the append is refused rather than replacing them.
    EXPECT_FALSE(appendLog(path, {at(2001, 5, 6, 7, 8, 10), QStringLiteral("sv0002.jpg"), 3}, &reason));
    EXPECT_FALSE(reason.isEmpty());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testing_support::readFile(path), old);
}

// The log and every "sv" plus digits ".jpg" go, whatever the number of digits; other names stay.
TEST(AlarmLogFileTest, DeletingTheLogTakesThePicturesOfAnyNumberAndNothingElse)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    for (const char* name :
         {"sentrova.log", "sv0000.jpg", "sv0042.jpg", "sv10000.jpg", "svx.jpg", "other.jpg", "sv0001.bmp"})
        testing_support::writeFile(folder.filePath(QString::fromLatin1(name)), "x");
    QString reason;
    EXPECT_TRUE(DeleteLogFile(dir.path(), &reason)) << reason.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), QStringList({"other.jpg", "sv0001.bmp", "svx.jpg"}));

    // No log: nothing is deleted.
    testing_support::writeFile(folder.filePath(QStringLiteral("sv0005.jpg")), "x");
    // Without a log the call fails and leaves pictures alone.
    EXPECT_FALSE(DeleteLogFile(dir.path(), &reason));
    EXPECT_TRUE(folder.exists(QStringLiteral("sv0005.jpg")));
}

// Two copies of the program on one folder, logging at the same moment: every alarm's line is
// kept. A third deletes the log again and again meanwhile: a log it deleted never comes
// back with lines written before the delete.
TEST(AlarmLogFileTest, CopiesLoggingAtOnceKeepEveryLineAndADeletedLogStaysDeleted)
{
    constexpr int kAlarms = 300;
    QTemporaryDir dir;
    const QString path = logFilePath(dir.path());
    // Copy 1, alarm 7 gives "sv1007.jpg", so the two copies never share a name.
    const auto picture = [](int copy, int alarm) { return QStringLiteral("sv%1.jpg").arg(copy * 1000 + alarm); };
    const auto logging = [&](int copy, std::atomic<int>* written) {
        return [&, copy, written] {
            AlarmLogFile log(dir.path());
            QByteArray failures;
            for (int alarm = 0; alarm < kAlarms; ++alarm) {
                const QString error = log.write(QDateTime::currentDateTime(), picture(copy, alarm), alarm % 10);
                if (!error.isEmpty())
                    failures += error.toUtf8() + '\n';
                if (written)
                    ++*written;
            }
            return failures;
        };
    };
    const auto namesIn = [&] {
        QString reason;
        QStringList names;
        for (const LogRecord& r : readLog(path, &reason).value_or(QList<LogRecord>{}))
            names << r.picture;
        return names;
    };

    const auto both = testing_support::runInChildren({logging(1, nullptr), logging(2, nullptr)}, {});
    for (const auto& r : both)
        EXPECT_TRUE(r.exited && r.report.isEmpty()) << r.report.toStdString();
    QStringList names = namesIn();
    EXPECT_EQ(names.size(), 2 * kAlarms);
    // Equal sizes before and after show no line was written twice.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 2 * kAlarms);
    for (int copy : {1, 2}) {
        for (int alarm = 0; alarm < kAlarms; ++alarm)
            EXPECT_TRUE(names.contains(picture(copy, alarm))) << picture(copy, alarm).toStdString();
    }

    ASSERT_TRUE(QFile::remove(path));
    testing_support::SharedCount count;
    // The count is bumped once for each write copy 1 makes, and the deleter reads it.
    std::atomic<int>* written = &*count;
    const auto deleting = [&] {
        QByteArray found;
        // Stops once copy 1 is within five writes of its end, so the wait below still has writes
        // to come.
        while (*written < kAlarms - 5) {
            // Writes counted before the delete started; their lines must not come back.
            const int before = *written;
            QString reason;
            // Failing with no reason, for example when there is no log to delete, is not an error
            // here.
            if (!DeleteLogFile(dir.path(), &reason) && !reason.isEmpty())
                found += "delete: " + reason.toUtf8() + '\n';
            const int after = *written;
            // Waits for two more writes, or the last one, so a new log has been written before it
            // is read.
            while (*written < std::min(after + 2, kAlarms))
                std::this_thread::yield();
            for (const QString& name : namesIn()) {
                // "sv1039.jpg" gives "1039", so alarm 39; with before at 40 that line was written
                // before the delete and is reported.
                if (name.mid(2, name.size() - 6).toInt() - 1000 < before)
                    found += name.toUtf8() + " came back after the delete\n";
            }
        }
        return found;
    };
    const auto racing = testing_support::runInChildren({logging(1, written), deleting}, {});
    for (const auto& r : racing)
        EXPECT_TRUE(r.exited && r.report.isEmpty()) << r.report.left(2000).toStdString();
}

} // namespace
