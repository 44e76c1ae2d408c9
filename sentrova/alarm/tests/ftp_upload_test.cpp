#include "local_peers.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/ftp_upload.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

TEST(FtpUploadTest, AddressStartsAtTheRootAndEncodesEachPart)
{
    struct Case {
        QString host, path;
        QByteArray address;
    };
    const Case cases[] = {
        {QStringLiteral("ftp.example.org"), QStringLiteral("/picture.jpg"), "ftp://ftp.example.org/%2Fpicture.jpg"},
        {QStringLiteral("ftp://ftp.example.org/"), QStringLiteral("/cam/a b.jpg"), "ftp://ftp.example.org/%2Fcam/a%20b.jpg"},
        {QStringLiteral("127.0.0.1:2121"), QStringLiteral("x/y#1.jpg"), "ftp://127.0.0.1:2121/%2Fx/y%231.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FtpUploader::address(c.host, c.path), c.address);
}

class FtpUploaderTest : public ::testing::Test {
protected:
    FtpPeer server{QStringLiteral("cam"), "s3cret"};
    EventPump pump;
    FtpUploader uploader{pump};
    UploadRequest request;

    void SetUp() override
    {
        ASSERT_NE(server.port(), 0) << server.failure();
        ASSERT_TRUE(QDir().mkpath(server.localPath(QStringLiteral("/pictures"))));
        request.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        request.user = QStringLiteral("cam");
        request.password = QStringLiteral("s3cret");
        request.remotePath = QStringLiteral("/pictures/now.jpg");
        for (int i = 0; i < 70000; ++i)
            request.data += char(i * 7);
    }
};

TEST_F(FtpUploaderTest, TheServerStoresTheBytesUnderTheRemotePathEachTimeAnew)
{
    QString failure;
    ASSERT_TRUE(uploader.upload(request, &failure)) << failure.toStdString();
    EXPECT_EQ(testing_support::readFile(server.localPath(request.remotePath)), request.data);
    request.data = "second";
    ASSERT_TRUE(uploader.upload(request, &failure)) << failure.toStdString();
    EXPECT_EQ(testing_support::readFile(server.localPath(request.remotePath)), "second");
    EXPECT_EQ(QDir(server.localPath(QStringLiteral("/pictures"))).entryList(QDir::Files), QStringList{QStringLiteral("now.jpg")});
}

TEST_F(FtpUploaderTest, ARefusalEndsTheUploadWithTheServersReply)
{
    struct Case {
        const char* what;
        QString password, remotePath;
        QString reply;  // how the failure starts
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("wrong"), QStringLiteral("/pictures/now.jpg"), QStringLiteral("530 ")},
        {"no such folder", QStringLiteral("s3cret"), QStringLiteral("/elsewhere/now.jpg"), QStringLiteral("550 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request.password = c.password;
        request.remotePath = c.remotePath;
        QElapsedTimer took;
        took.start();
        QString failure;
        EXPECT_FALSE(uploader.upload(request, &failure));
        EXPECT_LT(took.elapsed(), 5000);
        EXPECT_TRUE(failure.startsWith(c.reply)) << failure.toStdString();
    }
    EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("/pictures/now.jpg"))));
    EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("/elsewhere"))));

    request.password = QStringLiteral("s3cret");
    for (const QString& path : {QString(), QStringLiteral("/folder/")}) {
        request.remotePath = path;
        QString failure;
        EXPECT_FALSE(uploader.upload(request, &failure));
        EXPECT_FALSE(failure.isEmpty());
    }
}

} // namespace
