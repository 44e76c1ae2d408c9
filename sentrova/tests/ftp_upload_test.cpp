/*
 * Checks the FTP uploader against a fake server that each test starts. It covers how the request
 * address is built from host and path, that a later upload under the same path replaces the stored
 * file, and that a refused login fails quickly with the server's own reply and leaves nothing
 * stored.
 */
#include "fake_ftp_server.h"
#include "sentrova/alarm_wait.h"
#include "sentrova/ftp_upload.h"

#include <QElapsedTimer>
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
    // The host text may carry the ftp scheme, a trailing slash or a port. In every case the
    // address names the host once and starts the path with an encoded slash. Within a part, a
    // space becomes %20 and '#' becomes %23, while the slashes between parts stay as they are.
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
    FakeFtpServer server{"cam", "s3cret"};
    EventPump pump;
    FtpUploader uploader{pump};
    UploadRequest request;

    void SetUp() override
    {
        // The fake server listens on a port it chooses itself, so each test builds the host from
        // that port.
        request.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        request.user = QStringLiteral("cam");
        request.password = QStringLiteral("s3cret");
        request.remotePath = QStringLiteral("/pictures/now.jpg");
        // This is more than 64 KiB of data, and because 7 and 256 share no factor, every byte
        // value occurs in each run of 256.
        for (int i = 0; i < 70000; ++i)
            request.data += char(i * 7);
    }
};

TEST_F(FtpUploaderTest, TheServerStoresTheBytesUnderTheRemotePathEachTimeAnew)
{
    QString failure;
    ASSERT_TRUE(uploader.upload(request, &failure)) << failure.toStdString();
    // The second upload must replace the first rather than add a file: one file remains, holding
    // only the new bytes.
    request.data = "second";
    ASSERT_TRUE(uploader.upload(request, &failure)) << failure.toStdString();
    const auto files = server.files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "/pictures/now.jpg");
    EXPECT_EQ(files.begin()->second, "second");
}

TEST_F(FtpUploaderTest, AWrongPasswordIsRefusedWithTheServersReply)
{
    request.password = QStringLiteral("wrong");
    QElapsedTimer took;
    took.start();
    QString failure;
    EXPECT_FALSE(uploader.upload(request, &failure));
    // The refusal has to come from the server's reply, not from waiting out a timeout.
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(failure, QStringLiteral("530 Login incorrect."));
    EXPECT_TRUE(server.files().empty());

    // An empty path and a path ending in a slash must fail too, each with some reason given.
    for (const QString& path : {QString(), QStringLiteral("/folder/")}) {
        request.remotePath = path;
        EXPECT_FALSE(uploader.upload(request, &failure));
        EXPECT_FALSE(failure.isEmpty());
    }
}

} // namespace
