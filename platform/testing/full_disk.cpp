/*
 * Simulates a full disk by running a save in a forked child whose file-size limit makes a write
 * past it fail with EFBIG. The save's report is then checked for the system's EFBIG reason in the
 * program's language, and the file and its folder are checked for being unchanged.
 */
#include "platform/testing/full_disk.h"

#include "platform/settings/language.h"
#include "platform/testing/files.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace testing_support {

ChildResult runOnFullDisk(const std::function<QByteArray()>& body, long bytes)
{
    // Only the first two fields are given, so the deadline keeps its 30-second default.
    return runInChild(body, ChildLimits{bytes, false});
}

QString reportOnFullDisk(const std::function<QString()>& save, long room)
{
    const ChildResult result = runOnFullDisk([&] { return save().toUtf8(); }, room);
    // A child ended by a signal or with a non-zero code still has its report returned, with the
    // exit code in front, so the caller's check shows how it ended.
    if (!result.exited || result.exitCode != 0)
        return QStringLiteral("(the save ended its process: exit %1) ").arg(result.exitCode)
            + QString::fromUtf8(result.report);
    return QString::fromUtf8(result.report);
}

QString fullDiskReason() { return settings::systemReason(EFBIG); }

void expectFullDiskKeepsFile(const QString& path, const QByteArray& old, const std::function<QString()>& save,
                             long room)
{
    SCOPED_TRACE(path.toStdString());
    writeFile(path, old);
    const QDir folder = QFileInfo(path).absoluteDir();
    const auto entries = [&] { return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    // The listing is taken before the save, so any file the failed save leaves in the folder shows
    // up as a difference.
    const QStringList before = entries();
    const QString told = reportOnFullDisk(save, room);
    EXPECT_TRUE(told.contains(fullDiskReason())) << "what the save said: " << told.toStdString();
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(entries(), before);
}

} // namespace testing_support
