/*
 * Tests the pieces that send an alarm report by mail: uuencode for the picture, buildReportMail
 * for the whole message, heloName, serverText and SmtpSender. SmtpSender is run against a scripted
 * FakeSmtpServer and against MailPeer, a real mail server started apart from the test, with and
 * without TLS. Each send takes a MailRequest from sample() with its port pointed at the server
 * under test. The server then reports the commands, wire bytes, logins and messages it received,
 * and each failure is checked by the exact text SmtpSender puts in its failure string.
 */
#include "fake_smtp_server.h"
#include "local_peers.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/report_mail.h"
#include "sentrova/alarm/smtp_sender.h"
#include "sentrova/alarm/transfer_dialogue.h"
#include "sentrova/alarm/uuencode.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// Returns count bytes holding first, first+1, and so on, each narrowed to char. For example, (0,
// 46) gives every value from 0 to 45 in order.
QByteArray bytesFrom(int first, int count)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b += char(first + i);
    return b;
}

TEST(UuencodeTest, WritesWhatTheUuencodeToolWrites)
{
    // Each expected text as the uuencode tool wrote it for the same bytes, file mode 644.
    struct Case {
        QByteArray bytes;
        QByteArray expected;
    };
    // The cases are an empty input, which gives only the empty last line, and one byte padded out
    // to a group of three. They also cover bytes that use every bit and 46 bytes, which fill one
    // 45-byte line and start a second. Each line's first character encodes its byte count, so
    // fourteen bytes give a dot.
    const Case cases[] = {
        {QByteArray(), "begin 644 pic.jpg\n`\nend\n"},
        {QByteArray("M"), "begin 644 pic.jpg\n!30``\n`\nend\n"},
        {QByteArray("\xff\x00\x7f", 3), "begin 644 pic.jpg\n#_P!_\n`\nend\n"},
        // Fourteen bytes: the line starts with a dot.
        {QByteArray(14, '\xfe'), "begin 644 pic.jpg\n._O[^_O[^_O[^_O[^_OX`\n`\nend\n"},
        {bytesFrom(0, 46),
         "begin 644 pic.jpg\n"
         "M``$\"`P0%!@<(\"0H+#`T.#Q`1$A,4%187&!D:&QP='A\\@(2(C)\"4F)R@I*BLL\n"
         "!+0``\n`\nend\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uuencode(c.bytes, QStringLiteral("pic.jpg")), c.expected) << c.bytes.toHex().constData();
    // The optional third argument sets the line ending, and every line takes it, begin and end
    // included.
    EXPECT_EQ(uuencode(QByteArray("M"), QStringLiteral("a.jpg"), "\r\n"),
              QByteArray("begin 644 a.jpg\r\n!30``\r\n`\r\nend\r\n"));
}

// The picture is 45 bytes then 14, giving one full line and one line that starts with a dot. The
// body's second line also starts with a dot, so both places where dot-stuffing applies are tested.
// The date has a fixed offset of one hour east, so the Date header is the same on any machine.
MailRequest sample()
{
    MailRequest r;
    r.server = QStringLiteral("127.0.0.1");
    r.fromName = QStringLiteral("Sentrova");
    r.fromAddress = QStringLiteral("home@example.org");
    r.toName = r.toAddress = QStringLiteral("me@example.net");
    r.subject = QStringLiteral("Auto Message");
    r.body = QStringLiteral("Invader detected at Home !!\n.hidden line");
    r.pictureName = QStringLiteral("sv0007.jpg");
    r.picture = bytesFrom(0, 45) + QByteArray(14, '\xfe');
    r.date = QDateTime(QDate(2026, 1, 5), QTime(14, 3, 7), QTimeZone(3600));
    return r;
}

TEST(ReportMailTest, TheMessageIsBuiltByteForByte)
{
    // The layout is the headers, a blank line, the body with each LF turned into CRLF, a blank
    // line, the uuencoded picture with CRLF endings, and a closing blank line. To shows only the
    // bracketed address because the display name equals the address.
    const QByteArray expected = "From: Sentrova <home@example.org>\r\n"
                                "Date: Mon, 05 Jan 2026 14:03:07 +0100\r\n"
                                "X-Mailer: Sentrova Reporter v 1.x\r\n"
                                "To: <me@example.net>\r\n"
                                "Subject: Auto Message\r\n"
                                "\r\n"
                                "Invader detected at Home !!\r\n"
                                ".hidden line\r\n"
                                "\r\n"
                                "begin 644 sv0007.jpg\r\n"
                                "M``$\"`P0%!@<(\"0H+#`T.#Q`1$A,4%187&!D:&QP='A\\@(2(C)\"4F)R@I*BLL\r\n"
                                "._O[^_O[^_O[^_O[^_OX`\r\n"
                                "`\r\n"
                                "end\r\n"
                                "\r\n";
    EXPECT_EQ(buildReportMail(sample()), expected);

    // Texts that would start header lines of their own stay on their line; a time west of
    // Greenwich and a display name of its own.
    MailRequest r = sample();
    // The CR LF here must become two spaces, keeping the forged Bcc inside the Subject line.
    r.subject = QStringLiteral("Auto\r\nBcc: all@example.com");
    r.toName = QStringLiteral("Me");
    // A negative offset of five and a half hours must print as -0530.
    r.date = QDateTime(QDate(2026, 7, 4), QTime(0, 0, 1), QTimeZone(-(5 * 3600 + 30 * 60)));
    const QByteArray mail = buildReportMail(r);
    EXPECT_TRUE(mail.contains("\r\nSubject: Auto  Bcc: all@example.com\r\n\r\n"));
    EXPECT_TRUE(mail.contains("\r\nTo: Me <me@example.net>\r\n"));
    EXPECT_TRUE(mail.contains("\r\nDate: Sat, 04 Jul 2026 00:00:01 -0530\r\n"));
}

TEST(ReportMailTest, HeloNameIsTheDomainOfTheSender)
{
    EXPECT_EQ(heloName(QStringLiteral("home@example.org")), QStringLiteral("example.org"));
    // Everything after the first @ counts as the domain, and a text with no @ is returned whole.
    EXPECT_EQ(heloName(QStringLiteral("a@b@c")), QStringLiteral("b@c"));
    EXPECT_EQ(heloName(QStringLiteral("localhost")), QStringLiteral("localhost"));
}

// The wire's dot-stuffing undone.
QByteArray unstuffed(QByteArray wire)
{
    // A message that begins with a dot had that dot doubled too, although no CRLF comes before it.
    if (wire.startsWith(".."))
        wire.remove(0, 1);
    // Every other doubled dot follows a CRLF.
    return wire.replace("\r\n..", "\r\n.");
}

class SmtpSenderTest : public ::testing::Test {
protected:
    FakeSmtpServer server;
    EventPump pump;
    QStringList statusTexts;
    // Every status text the sender reports is collected here for the checks.
    SmtpSender sender{pump, [this](const QString& t) { statusTexts << t; }};
    MailRequest request = sample();

    // The fake listens on a port of its own, so the request is pointed at it.
    void SetUp() override { request.port = server.port(); }
};

TEST_F(SmtpSenderTest, TheServerReceivesTheMailAsBuilt)
{
    QString failure;
    ASSERT_TRUE(sender.send(request, &failure))
        << failure.toStdString() << " " << server.commands().join('|').constData();
    const QList<QByteArray> commands = server.commands();
    // There are exactly five commands: there is no AUTH because sample() sets no user, and the
    // message text is not counted as commands.
    ASSERT_EQ(commands.size(), 5);
    EXPECT_EQ(commands[0], "EHLO example.org");
    EXPECT_EQ(commands[1], "MAIL FROM:<home@example.org>");
    EXPECT_EQ(commands[2], "RCPT TO:<me@example.net>");
    EXPECT_EQ(commands[3], "DATA");
    EXPECT_EQ(commands[4], "QUIT");
    // Lines that begin with a dot go with a second one, and come back as built.
    const QByteArray wire = server.wireData();
    // Both the body line and the uuencoded line that begin with a dot go out doubled.
    EXPECT_TRUE(wire.contains("\r\n..hidden line\r\n"));
    EXPECT_TRUE(wire.contains("\r\n.._O[^_O"));
    // Undoing the stuffing must give back exactly the message buildReportMail makes.
    EXPECT_EQ(unstuffed(wire), buildReportMail(request));
    // A send that succeeds reports just one status text.
    EXPECT_EQ(statusTexts, QStringList{QStringLiteral("Connected")});
}

TEST(SmtpSenderMailServerTest, TheMailServerTakesTheMailAsBuilt)
{
    MailPeer server;
    // A port of zero stops the test here, and the message shows the peer's failure.
    ASSERT_NE(server.port(), 0) << server.failure();
    EventPump pump;
    SmtpSender sender(pump, {});
    MailRequest request = sample();
    request.port = server.port();
    // A line of a lone dot would end the message there if it went undoubled.
    request.body += QStringLiteral("\n.\n..two dots\nafter");
    QString failure;
    ASSERT_TRUE(sender.send(request, &failure)) << failure.toStdString();
    ASSERT_EQ(server.messageCount(), 1);
    // The real server stores the message with the stuffing undone, so matching the built mail
    // shows that the lone dot and the two-dot line were doubled correctly.
    EXPECT_EQ(server.message(0), buildReportMail(request));
    // The envelope holds the sender and then the recipient, one per line.
    EXPECT_EQ(server.envelope(0), "home@example.org\nme@example.net\n");
}

TEST(SmtpSenderTlsTest, TheMailGoesOverTlsWhenOfferedAndThePasswordNeverPlainUnlessChosen)
{
    struct Case {
        const char* what;
        bool serverTls;
        QString user;       // the login the server offers and the mail uses
        bool plainPassword; // the user's choice
        bool trusted;       // the test's authority among the certificates trusted
        bool tlsRequired;
        bool sent;
        QByteArray transport; // of the message, when sent
        QByteArray logins;    // what the server saw of the login
        QString failure;      // how the failure starts
    };
    const QString cam = QStringLiteral("cam");
    // Across the cases: TLS is used whenever it is offered, even with the plain choice. A password
    // is sent only under TLS or when plainPassword is chosen, otherwise the send fails.
    // tlsRequired fails the send when TLS is missing, and an untrusted certificate fails it with
    // no message delivered.
    const Case cases[] = {
        {"TLS offered: login and mail under it", true, cam, false, true, false, true, "tls", "tls cam s3cret\n", {}},
        {"TLS offered, no login: still under it", true, {}, false, true, false, true, "tls", "", {}},
        {"the plain choice does not turn TLS off", true, cam, true, true, false, true, "tls", "tls cam s3cret\n", {}},
        {"no TLS: the password is kept",
         false,
         cam,
         false,
         true,
         false,
         false,
         {},
         "",
         QStringLiteral("the server offers no TLS, so the password was not sent")},
        {"no TLS, plain chosen", false, cam, true, true, false, true, "plain", "plain cam s3cret\n", {}},
        {"no TLS, no login", false, {}, false, true, false, true, "plain", "", {}},
        {"no TLS where the settings require it",
         false,
         {},
         false,
         true,
         true,
         false,
         {},
         "",
         QStringLiteral("the server offers no TLS, which the settings require")},
        {"a certificate of an authority not trusted",
         true,
         cam,
         true,
         false,
         false,
         false,
         {},
         "",
         QStringLiteral("the server's certificate is not trusted")},
    };
    EventPump pump;
    SmtpSender sender(pump, {});
    // One sender serves every case, so nothing left from one send may change the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh peer, set by whether it offers TLS, the login it accepts and its
        // password.
        MailPeer server({c.serverTls, c.user, "s3cret"});
        ASSERT_NE(server.port(), 0) << server.failure();
        MailRequest request = sample();
        request.port = server.port();
        request.user = c.user;
        request.password = QStringLiteral("s3cret");
        // The test's CA file is passed only when the case trusts it and the server uses TLS; in
        // every other case no file is given.
        request.security = {c.tlsRequired, c.plainPassword, c.trusted && c.serverTls ? server.caFile() : QString()};
        QString failure;
        EXPECT_EQ(sender.send(request, &failure), c.sent) << failure.toStdString();
        // For a case that sends, the expected start is empty, and every text starts with that.
        EXPECT_TRUE(failure.startsWith(c.failure)) << failure.toStdString();
        EXPECT_EQ(server.messageCount(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(server.transport(0), c.transport);
            EXPECT_EQ(server.message(0), buildReportMail(request));
        }
        // The peer records how each login arrived and with which user and password, and nothing
        // when no login reached it.
        EXPECT_EQ(server.logins(), c.logins);
    }
}

TEST(SmtpSenderTlsTest, TrustedCertificatesThatCannotBeReadAreSaid)
{
    EventPump pump;
    SmtpSender sender(pump, {});
    MailRequest request = sample();
    // A certificate file that cannot be read fails the send, naming the path and then a reason
    // after the colon.
    request.security.trustedCertificates = QStringLiteral("/nonexistent/ca.pem");
    QString failure;
    EXPECT_FALSE(sender.send(request, &failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("the certificates to trust (/nonexistent/ca.pem) cannot be read: ")))
        << failure.toStdString();
}

TEST_F(SmtpSenderTest, ARefusalEndsTheMailAtOnceWithTheServersReply)
{
    struct Case {
        const char* what;
        QByteArray rcptReply;
        QByteArray authLine;
        QString user, password;
        QByteArray failure;
    };
    // AUTH PLAIN carries "\0user\0password" in Base64.
    const QByteArray goodAuth = "AUTH PLAIN " + QByteArray("\0cam\0s3cret", 11).toBase64();
    const Case cases[] = {
        {"unknown recipient",
         "550 5.1.1 no such user",
         {},
         {},
         {},
         "the server refused the recipient: 550 5.1.1 no such user"},
        {"wrong password", "250 ok", goodAuth, QStringLiteral("cam"), QStringLiteral("wrong"),
         "the server refused the user name or the password: 535 5.7.8 credentials refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each fake is built with its reply to RCPT and the AUTH line it expects.
        FakeSmtpServer refusing(c.rcptReply, c.authLine);
        request.port = refusing.port();
        request.user = c.user;
        request.password = c.password;
        request.security.plainPassword = true; // the fake server offers no TLS
        QElapsedTimer took;
        took.start();
        QString failure;
        EXPECT_FALSE(sender.send(request, &failure));
        // A refusal must end the send well within 5 s rather than waiting for a timeout.
        EXPECT_LT(took.elapsed(), 5000);
        EXPECT_EQ(failure.toStdString(), c.failure.toStdString());
        // With no DATA sent, nothing of the message was offered after the refusal.
        EXPECT_FALSE(refusing.commands().contains("DATA"));
    }

    // The right password is taken.
    FakeSmtpServer auth("250 ok", goodAuth);
    request.port = auth.port();
    request.security.plainPassword = true;
    request.user = QStringLiteral("cam");
    request.password = QStringLiteral("s3cret");
    QString failure;
    EXPECT_TRUE(sender.send(request, &failure)) << failure.toStdString();
    // The accepted login is the exact PLAIN line built above.
    EXPECT_TRUE(auth.commands().contains(goodAuth));
}

TEST(SmtpSenderFailureTest, TheFailureThatEndedTheMailIsSaidInPlainWords)
{
    struct Case {
        const char* what;
        QList<std::pair<QByteArray, QByteArray>> answers; // by command; "" the greeting, an empty reply closes
        QString failure;                                  // whole, or how it starts when it ends with libcurl's detail
        bool whole = true;
        bool closeAfterLast = false; // the connection is closed after the last answer
    };
    // In the case closed after the message, no failure is expected, so a send counts as done even
    // if QUIT gets no reply. In the case of an earlier refusal that was recovered from, the
    // failure must name the refusal that ended the mail, not the first one.
    const Case cases[] = {
        {"closed at the sender",
         {{"MAIL", ""}},
         QStringLiteral("the server closed the connection while giving the sender")},
        {"closed before greeting", {{"", ""}}, QStringLiteral("the server closed the connection without a greeting")},
        {"no service",
         {{"", "554 5.3.2 busy, try later"}},
         QStringLiteral("the server refused the connection: 554 5.3.2 busy, try later")},
        {"sender refused",
         {{"MAIL", "553 5.7.1 <home@example.org>: sender refused"}},
         QStringLiteral("the server refused the sender: 553 5.7.1 <home@example.org>: sender refused")},
        {"a reply of several lines",
         {{"MAIL", "550-5.7.1 first line\r\n550 5.7.1 second line"}},
         QStringLiteral("the server refused the sender: 550 5.7.1 first line 5.7.1 second line")},
        // EHLO refused, HELO taken: the refusal that counts is the recipient's.
        {"an earlier refusal recovered from",
         {{"EHLO", "502 5.5.2 not here"}, {"RCPT", "550 5.1.1 no such user"}},
         QStringLiteral("the server refused the recipient: 550 5.1.1 no such user")},
        {"control characters",
         {{"RCPT", "550 5.1.1 no\x1b[2J such\x07user\x7f"}},
         QStringLiteral("the server refused the recipient: 550 5.1.1 no [2J such user")},
        {"closed after the message", {{"QUIT", ""}}, QString()},
        {"no TLS after STARTTLS",
         {{"EHLO", "250-fake.test\r\n250 STARTTLS"}, {"STAR", "220 go ahead"}},
         QStringLiteral("the TLS handshake failed ("),
         false,
         true},
        // Bytes that were not asked for, after the go-ahead, are not taken for the handshake.
        {"bytes slipped in after STARTTLS",
         {{"EHLO", "250-fake.test\r\n250 STARTTLS"}, {"STAR", "220 go ahead\r\nQUIT"}},
         QStringLiteral("the server gave an answer that is not understood"),
         false},
    };
    EventPump pump;
    SmtpSender sender(pump, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSmtpServer server;
        // Only the last listed answer is followed by a close. In the STARTTLS case, the go-ahead
        // is followed by a closed connection, so the handshake fails.
        for (const auto& [verb, reply] : c.answers)
            server.answer(verb, reply, c.closeAfterLast && verb == c.answers.last().first);
        MailRequest request = sample();
        request.port = server.port();
        QString failure;
        // A case with no expected failure must send, and any expected failure means the send must
        // fail.
        EXPECT_EQ(sender.send(request, &failure), c.failure.isEmpty());
        if (c.whole)
            EXPECT_EQ(failure.toStdString(), c.failure.toStdString());
        else
            EXPECT_TRUE(failure.startsWith(c.failure)) << failure.toStdString();
    }

    // Nothing listens on the port.
    quint16 closed = 0;
    {
        // A server is opened and closed at once, which leaves a local port that was just free and
        // is now closed.
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
        closed = gone.serverPort();
    }
    MailRequest request = sample();
    request.port = closed;
    QString failure;
    EXPECT_FALSE(sender.send(request, &failure));
    // The reason names the server but not the port.
    EXPECT_EQ(failure.toStdString(), "the server 127.0.0.1 could not be reached");
}

TEST(TransferDialogueTest, TheServersTextIsShownOnOneLineWithoutControlCharacters)
{
    // CR LF, ESC and tab each become a space, and the printable rest of the escape sequence stays.
    EXPECT_EQ(serverText("550 no\r\nBcc: x\x1b[0m\tend!"), QStringLiteral("550 no Bcc: x [0m end!"));
    // These multi-byte control and format characters are dropped, and the expected text has no gap
    // where they were.
    EXPECT_EQ(serverText("421 \xc2\x85\xe2\x80\xaeright-to-left"), QStringLiteral("421 right-to-left"));
}

TEST_F(SmtpSenderTest, AddressesThatWouldBreakTheDialogueAreRefusedBeforeConnecting)
{
    // Refused cases: an empty address, one carrying CRLF and a second RCPT, and one already in
    // angle brackets.
    for (const QString& to : {QString(), QStringLiteral("a@b>\r\nRCPT TO:<c@d"), QStringLiteral("<x@y>")}) {
        request.toAddress = to;
        QString failure;
        EXPECT_FALSE(sender.send(request, &failure));
        EXPECT_FALSE(failure.isEmpty());
    }
    // The fake saw no command at all, so each refusal came before any connection.
    EXPECT_TRUE(server.commands().isEmpty());
}

} // namespace
