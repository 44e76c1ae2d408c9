/*
 * Tests the writers of alarm pictures and of the alarm log at the file-system level. saveJpeg must
 * write a readable JPEG of the frame and leave an earlier file whole when the disk is full. For a
 * path under a plain file, or one that names a folder, it must fail with the system's own text for
 * the error. Both saveJpeg and appendLog must create files that only the owner can read, whatever
 * the folder and umask allow, and must keep a mode that was widened later.
 */
#include "platform/settings/language.h"
#include "platform/testing/files.h"
#include "platform/testing/full_disk.h"
#include "sentrova/alarm/alarm_log_file.h"
#include "sentrova/alarm/picture_files.h"
#include "sentrova/testing/fakes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace sentrova;

TEST(PictureFilesTest, APictureThatCannotBeSavedGivesTheSystemsReason)
{
    QTemporaryDir dir;
    const video::Frame frame = sentrova::testing::levelFrame(160, 120, 3);
    QString reason;
    ASSERT_TRUE(saveJpeg(frame, dir.filePath(QStringLiteral("sv0000.jpg")), &reason)) << reason.toStdString();
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("sv0000.jpg"))).size(), QSize(160, 120));

    // A full disk: the picture there before stays whole.
    testing_support::expectFullDiskKeepsFile(dir.filePath(QStringLiteral("sv0000.jpg")), "older picture", [&] {
        QString why;
        saveJpeg(frame, dir.filePath(QStringLiteral("sv0000.jpg")), &why);
        return why;
    });

    testing_support::writeFile(dir.filePath(QStringLiteral("file")), "a file where a folder should be");
    // A folder named like a picture makes the save target a directory.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sv0001.jpg")));
    const struct {
        const char* path;
        int error;
    } cases[] = {
        {"file/sv0002.jpg", ENOTDIR},
        {"sv0001.jpg", EISDIR},
    };
    for (const auto& c : cases) {
        reason.clear();
        EXPECT_FALSE(saveJpeg(frame, dir.filePath(QString::fromLatin1(c.path)), &reason)) << c.path;
        // Matching systemReason's text for the expected errno ties the check to the error number
        // rather than to fixed wording.
        EXPECT_TRUE(reason.contains(settings::systemReason(c.error))) << c.path << ": " << reason.toStdString();
    }
}

// The pictures and the log of a watched room are the user's alone, even in a folder others
// may enter; a log someone made readable stays so as records are added.
TEST(PictureFilesTest, PicturesAndTheLogMadeInAnOpenFolderAreTheOwnersAlone)
{
    QTemporaryDir dir;
    // The folder is opened to group and others, so a file mode of 0600 can only come from the
    // writers themselves.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // A umask of 022 alone would leave new files 0644, so expecting 0600 shows the writers narrow
    // the mode on their own. The old mask is put back after the cases.
    const mode_t mask = ::umask(022);
    const video::Frame frame = sentrova::testing::levelFrame(160, 120, 3);
    const LogRecord record{QDateTime(QDate(2001, 3, 5), QTime(9, 15)), pictureFileName(1), 12};
    const struct {
        const char* name;
        std::function<bool(const QString&, QString*)> write;
    } cases[] = {
        {"sv0001.jpg", [&](const QString& path, QString* reason) { return saveJpeg(frame, path, reason); }},
        {"sentrova.log", [&](const QString& path, QString* reason) { return appendLog(path, record, reason); }},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QString reason;
        ASSERT_TRUE(c.write(path, &reason)) << c.name << ": " << reason.toStdString();
        EXPECT_EQ(testing_support::fileMode(path), 0600u) << c.name;
        // Widening the mode to 0644 and writing again checks that a rewrite or an append keeps the
        // mode rather than resetting it to 0600.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        ASSERT_TRUE(c.write(path, &reason)) << c.name << ": " << reason.toStdString();
        EXPECT_EQ(testing_support::fileMode(path), 0644u) << c.name;
    }
    ::umask(mask);
}

} // namespace
