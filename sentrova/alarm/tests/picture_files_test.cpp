#include "platform/settings/language.h"
#include "platform/testing/files.h"
#include "platform/testing/full_disk.h"
#include "sentrova/alarm/picture_files.h"
#include "sentrova/testing/fakes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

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
        EXPECT_TRUE(reason.contains(settings::systemReason(c.error))) << c.path << ": " << reason.toStdString();
    }
}

} // namespace
