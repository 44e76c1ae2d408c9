#include "local_peers.h"
#include "loopback_peer.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/ftp_upload.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// The path always gets a leading %2F so it is taken from the root, even without a slash of its
// own. A scheme and trailing slash on the host are dropped and a port kept, so "/cam/a b.jpg"
// becomes "%2Fcam/a%20b.jpg".
TEST(FtpUploadTest, AddressStartsAtTheRootAndEncodesEachPart)
{
    struct Case {
        QString host, path;
        QByteArray address;
    };
    const Case cases[] = {
        {QStringLiteral("ftp.example.org"), QStringLiteral("/picture.jpg"), "ftp://ftp.example.org/%2Fpicture.jpg"},
        {QStringLiteral("ftp://ftp.example.org/"), QStringLiteral("/cam/a b.jpg"),
         "ftp://ftp.example.org/%2Fcam/a%20b.jpg"},
        {QStringLiteral("127.0.0.1:2121"), QStringLiteral("x/y#1.jpg"), "ftp://127.0.0.1:2121/%2Fx/y%231.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FtpUploader::address(c.host, c.path), c.address);
}

class FtpUploaderTest : public ::testing::Test {
protected:
    FtpPeer server{QStringLiteral("cam"), "s3cret"};
    EventPump pump;
    // Members are built in the order declared, so pump exists before uploader takes it.
    FtpUploader uploader{pump};
    UploadRequest request;

    void SetUp() override
    {
        // A port of 0 means the server did not start; failure() gives the reason.
        ASSERT_NE(server.port(), 0) << server.failure();
        // The folder must exist on the server beforehand; the refusal test shows that an upload
        // into a missing folder fails.
        ASSERT_TRUE(QDir().mkpath(server.localPath(QStringLiteral("/pictures"))));
        request.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        request.user = QStringLiteral("cam");
        request.password = QStringLiteral("s3cret");
        request.security.plainPassword = true; // this server offers no TLS
        request.remotePath = QStringLiteral("/pictures/now.jpg");
        // Since 7 and 256 share no factor, the bytes cycle through every value, NUL, CR and LF
        // among them, for more than 65536 bytes.
        for (int i = 0; i < 70000; ++i)
            request.data += char(i * 7);
    }
};

// The second, shorter upload must replace the first entirely and leave no other file in the
// folder.
TEST_F(FtpUploaderTest, TheServerStoresTheBytesUnderTheRemotePathEachTimeAnew)
{
    QString failure;
    ASSERT_TRUE(uploader.upload(request, &failure)) << failure.toStdString();
    EXPECT_EQ(testing_support::readFile(server.localPath(request.remotePath)), request.data);
    request.data = "second";
    ASSERT_TRUE(uploader.upload(request, &failure)) << failure.toStdString();
    EXPECT_EQ(testing_support::readFile(server.localPath(request.remotePath)), "second");
    EXPECT_EQ(QDir(server.localPath(QStringLiteral("/pictures"))).entryList(QDir::Files),
              QStringList{QStringLiteral("now.jpg")});
}

TEST_F(FtpUploaderTest, ARefusalEndsTheUploadWithTheServersReply)
{
    struct Case {
        const char* what;
        QString password, remotePath;
        QString reply; // how the failure starts
    };
    // Each failure starts with a fixed phrase followed by the server's reply code.
    const Case cases[] = {
        // The server offers no TLS: the refusal of AUTH TLS was recovered from, and is not shown.
        {"wrong password", QStringLiteral("wrong"), QStringLiteral("/pictures/now.jpg"),
         QStringLiteral("the server refused the user name or the password: 530 ")},
        {"no such folder", QStringLiteral("s3cret"), QStringLiteral("/elsewhere/now.jpg"),
         QStringLiteral("the server refused the folder: 550 ")},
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
    // Neither refused upload may leave the file or create the missing folder.
    EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("/pictures/now.jpg"))));
    EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("/elsewhere"))));

    request.password = QStringLiteral("s3cret");
    // An empty path and one ending in a slash name no file, and each must fail with some reason.
    for (const QString& path : {QString(), QStringLiteral("/folder/")}) {
        request.remotePath = path;
        QString failure;
        EXPECT_FALSE(uploader.upload(request, &failure));
        EXPECT_FALSE(failure.isEmpty());
    }
}

// This server answers USER with 331 and returns on PASS, which ends the session and closes the
// socket; any other line gets 500.
TEST(FtpUploaderFailureTest, AServerThatClosesTheConnectionIsSaidSo)
{
    // It asks for the password, then closes without a word.
    LoopbackPeer server([](QTcpSocket& s, LoopbackPeer&) {
        QByteArray buffer;
        bool gone = false;
        LoopbackPeer::say(s, "220 ready");
        while (!gone) {
            const QByteArray line = LoopbackPeer::readLine(s, buffer, &gone);
            if (line.startsWith("USER"))
                LoopbackPeer::say(s, "331 password please");
            else if (line.startsWith("PASS"))
                return;
            else if (!gone)
                LoopbackPeer::say(s, "500 not understood");
        }
    });
    EventPump pump;
    FtpUploader uploader(pump);
    UploadRequest request;
    request.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    request.user = QStringLiteral("cam");
    request.password = QStringLiteral("s3cret");
    request.remotePath = QStringLiteral("/now.jpg");
    request.security.plainPassword = true;
    QString failure;
    EXPECT_FALSE(uploader.upload(request, &failure));
    EXPECT_EQ(failure, QStringLiteral("the server closed the connection while logging in"));
}

TEST(FtpUploaderTlsTest, TheUploadGoesOverTlsWhenOfferedAndThePasswordNeverPlainUnlessChosen)
{
    // The flags are: whether the server offers TLS, whether a plain password is allowed, whether
    // the server's authority is trusted, and whether the file should be stored.
    struct Case {
        const char* what;
        bool serverTls;
        bool plainPassword;
        bool trusted;
        bool stored;
        QByteArray login; // the line that carried the password, as the server saw it
        QString failure;
    };
    const Case cases[] = {
        {"TLS offered", true, false, true, true, "tls PASS s3cret", {}},
        {"TLS offered, plain chosen", true, true, true, true, "tls PASS s3cret", {}},
        {"no TLS: the password is kept",
         false,
         false,
         true,
         false,
         {},
         QStringLiteral("the server offers no TLS, so the password was not sent")},
        {"no TLS, plain chosen", false, true, true, true, "plain PASS s3cret", {}},
        {"a certificate of an authority not trusted",
         true,
         true,
         false,
         false,
         {},
         QStringLiteral("the server's certificate is not trusted")},
    };
    EventPump pump;
    FtpUploader uploader(pump);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server per row starts with no files and an empty command log.
        FtpPeer server(QStringLiteral("cam"), "s3cret", c.serverTls);
        ASSERT_NE(server.port(), 0) << server.failure();
        UploadRequest request;
        request.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        request.user = QStringLiteral("cam");
        request.password = QStringLiteral("s3cret");
        request.remotePath = QStringLiteral("/now.jpg");
        request.data = QByteArray(3000, 'p');
        // The certificate file is given only when the row trusts a TLS server, so in the untrusted
        // row the server's authority is unknown to the client.
        request.security = {false, c.plainPassword, c.trusted && c.serverTls ? server.caFile() : QString()};
        QString failure;
        EXPECT_EQ(uploader.upload(request, &failure), c.stored) << failure.toStdString();
        EXPECT_TRUE(failure.startsWith(c.failure)) << failure.toStdString();
        EXPECT_EQ(testing_support::readFile(server.localPath(request.remotePath)),
                  c.stored ? request.data : QByteArray());
        const QList<QByteArray> commands = server.commands();
        QList<QByteArray> logins;
        // Any line holding PASS or the password counts. The password must therefore travel exactly
        // once: under TLS, or in the clear only when plain was chosen and no TLS was offered. It
        // must never travel when the upload was refused.
        for (const QByteArray& line : commands)
            if (line.contains("PASS") || line.contains("s3cret"))
                logins << line;
        EXPECT_EQ(logins, c.login.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{c.login});
        // Under TLS the picture goes on a protected data connection too.
        if (c.serverTls && c.stored)
            EXPECT_TRUE(commands.contains("tls PROT P"));
    }
}

} // namespace
