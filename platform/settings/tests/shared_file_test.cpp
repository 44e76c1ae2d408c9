/*
 * Runs changeWholeFile from several child processes at once against one file. Each child appends
 * its own numbered lines, and the parent checks that every line landed exactly once, in a folder
 * that can be listed and in one that cannot. It also checks that a child killed while holding the
 * lock does not stop the others. Finally it checks that an unreadable path or a declining change
 * writes nothing.
 */
#include "platform/settings/shared_file.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

using namespace settings;
using testing_support::readFile;

// Copies that each add their own lines to one file at the same moment keep every line: each
// change starts from what the file holds then. So too in a folder that may be written but not
// listed (0300), where the folder itself cannot be opened to be locked.
TEST(SharedFile, CopiesChangingOneFileAtOnceKeepEachOthersChanges)
{
    constexpr int kCopies = 3;
    constexpr int kLines = 150;
    for (const unsigned mode : {0700u, 0300u}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shared.log"));
        std::vector<std::function<QByteArray()>> bodies;
        for (int copy = 0; copy < kCopies; ++copy) {
            // copy is captured by value because the loop variable moves on before the children
            // run.
            bodies.push_back([&, copy] {
                int failed = 0;
                QString reason;
                for (int line = 0; line < kLines; ++line) {
                    const QByteArray added = QByteArray::number(copy) + ' ' + QByteArray::number(line) + '\n';
                    const bool written = changeWholeFile(
                        path,
                        [&](const std::optional<QByteArray>& current, QString*) {
                            // current is what the file holds under the lock; the first change
                            // finds it missing and starts from empty.
                            return std::optional(current.value_or(QByteArray()) + added);
                        },
                        &reason);
                    failed += written ? 0 : 1;
                }
                // The report leads with the failure count, which the parent expects to be 0.
                return QByteArray::number(failed) + ' ' + reason.toUtf8();
            });
        }
        const auto results = testing_support::runWithFolderMode(dir.path(), mode, bodies);
        for (const auto& r : results)
            EXPECT_TRUE(r.exited && r.report.startsWith("0 ")) << std::oct << mode << ' ' << r.report.toStdString();
        const QList<QByteArray> lines = readFile(path).split('\n');
        // 450 lines, each ending in '\n', split into 451 pieces, the last empty.
        EXPECT_EQ(lines.size(), kCopies * kLines + 1) << std::oct << mode;
        for (int copy = 0; copy < kCopies; ++copy) {
            for (int line = 0; line < kLines; ++line)
                EXPECT_TRUE(lines.contains(QByteArray::number(copy) + ' ' + QByteArray::number(line)))
                    << std::oct << mode << ' ' << copy << ' ' << line;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("shared.log")});
    }
}

// A copy killed while it holds the lock, in the middle of a change, does not keep the lock:
// the others go on, and the file holds every change made, the killed one's earlier ones too.
TEST(SharedFile, ACopyKilledMidwayLeavesTheFileWholeAndTheOthersGoingOn)
{
    constexpr int kLines = 100;
    constexpr int kKilledAt = 40;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.log"));
    const auto appending = [&](int copy) {
        return [&, copy] {
            QString reason;
            for (int line = 0; line < kLines; ++line) {
                const bool written = changeWholeFile(
                    path,
                    [&](const std::optional<QByteArray>& current, QString*) {
                        // SIGKILL comes inside the change, while the lock is held; flock is let go
                        // as the dying process's descriptors close.
                        if (copy == 0 && line == kKilledAt)
                            ::raise(SIGKILL);
                        return std::optional(current.value_or(QByteArray()) + QByteArray::number(copy) + ' '
                                             + QByteArray::number(line) + '\n');
                    },
                    &reason);
                if (!written)
                    return reason.toUtf8();
            }
            return QByteArray("done");
        };
    };
    const auto results = testing_support::runInChildren({appending(0), appending(1), appending(2)}, {});
    // Copy 0 ends by the signal and never returns a report.
    EXPECT_FALSE(results[0].exited);
    EXPECT_EQ(results[1].report, "done");
    EXPECT_EQ(results[2].report, "done");
    const QByteArray bytes = readFile(path);
    ASSERT_TRUE(bytes.endsWith('\n'));
    // Dropping the final newline leaves exactly one piece per line.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    // 40 lines from the killed copy plus 100 from each of the other two: 240.
    EXPECT_EQ(lines.size(), kKilledAt + 2 * kLines);
    for (int copy = 0; copy < 3; ++copy) {
        for (int line = 0; line < (copy == 0 ? kKilledAt : kLines); ++line)
            EXPECT_EQ(lines.count(QByteArray::number(copy) + ' ' + QByteArray::number(line)), 1) << copy << ' ' << line;
    }
}

// What is there is changed only when it was read; a change that declines writes nothing.
TEST(SharedFile, NothingIsWrittenWhenTheFileCannotBeReadOrTheChangeDeclines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes"));
    bool asked = false;
    // asked shows whether changeWholeFile ever called the change.
    const auto append = [&](const std::optional<QByteArray>& current, QString*) {
        asked = true;
        return std::optional(current.value_or(QByteArray("new:")) + "x");
    };
    QString reason;
    // The file is missing, so the change builds "new:" + "x".
    ASSERT_TRUE(changeWholeFile(path, append, &reason)) << reason.toStdString();
    EXPECT_EQ(readFile(path), "new:x");

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    asked = false;
    // The path is a folder: it exists but cannot be read, so the change is never asked and the
    // folder stays.
    EXPECT_FALSE(changeWholeFile(dir.filePath(QStringLiteral("folder")), append, &reason));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());

    reason.clear();
    EXPECT_FALSE(changeWholeFile(
        path,
        [](const std::optional<QByteArray>&, QString* why) {
            *why = QStringLiteral("declined");
            return std::optional<QByteArray>();
        },
        &reason));
    EXPECT_EQ(reason, QStringLiteral("declined"));
    EXPECT_EQ(readFile(path), "new:x");

    // The folder is missing, so the lock cannot open it and the call fails before reading.
    EXPECT_FALSE(changeWholeFile(dir.filePath(QStringLiteral("missing/notes")), append, &reason));
    EXPECT_FALSE(reason.isEmpty());
}
