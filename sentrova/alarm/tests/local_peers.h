#pragma once
#include "platform/testing/files.h"
#include "script_peer.h"

#include <QDir>
#include <QTemporaryDir>

namespace sentrova::testing {

// What a test server offers: TLS with a certificate of its own authority (its caFile()),
// and a login, which a plain server takes without TLS.
struct PeerOptions {
    bool tls = false;
    QString user; // none: no login (the FTP server always has one)
    QByteArray password;
};

// The mail server of the test data: it keeps each message received in a folder.
class MailPeer {
public:
    explicit MailPeer(const PeerOptions& o = {})
        : peer_(QStringLiteral("mail server"), QStringLiteral("smtp_peer.py"), arguments(o), o.password + '\n')
    {}
    quint16 port() const { return peer_.port(); }
    const std::string& failure() const { return peer_.failure(); }
    QString caFile() const { return folder_.filePath(QStringLiteral("ca.pem")); }

    // Message n (from 0) as received, the server's dot-stuffing undone; empty when none came.
    QString messagePath(int n) const { return folder_.filePath(QStringLiteral("%1.eml").arg(n)); }
    QByteArray message(int n) const { return testing_support::readFile(messagePath(n)); }
    // The sender and the recipients of message n, one a line.
    QByteArray envelope(int n) const
    {
        return testing_support::readFile(folder_.filePath(QStringLiteral("%1.envelope").arg(n)));
    }
    // "tls" or "plain": how message n came.
    QByteArray transport(int n) const
    {
        return testing_support::readFile(folder_.filePath(QStringLiteral("%1.transport").arg(n)));
    }
    // Each login tried, one a line: "tls" or "plain", the user, the password.
    QByteArray logins() const { return testing_support::readFile(folder_.filePath(QStringLiteral("logins"))); }
    qsizetype messageCount() const
    {
        return QDir(folder_.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size();
    }

private:
    QTemporaryDir folder_;
    ScriptPeer peer_;

    QStringList arguments(const PeerOptions& o) const
    {
        QStringList a{folder_.path()};
        if (o.tls)
            a << QStringLiteral("--tls");
        if (!o.user.isEmpty())
            a << QStringLiteral("--login") << o.user;
        if (!o.user.isEmpty() && !o.tls)
            a << QStringLiteral("--plain-login");
        return a;
    }
};

// The FTP server of the test data: one login, which may read and write under its root.
class FtpPeer {
public:
    FtpPeer(const QString& user, const QByteArray& password, bool tls = false)
        : peer_(QStringLiteral("FTP server"), QStringLiteral("ftp_peer.py"), arguments(user, tls), password + '\n')
    {}
    quint16 port() const { return peer_.port(); }
    const std::string& failure() const { return peer_.failure(); }
    // A path under the server's root, as a client names it ("/folder/file").
    QString localPath(const QString& remotePath) const { return root_.path() + remotePath; }
    QString caFile() const { return side_.filePath(QStringLiteral("ca.pem")); }
    // Each command line received, with "tls " or "plain " before it as the control
    // connection was protected.
    QList<QByteArray> commands() const
    {
        return testing_support::readFile(side_.filePath(QStringLiteral("commands"))).split('\n');
    }

private:
    QTemporaryDir root_;
    QTemporaryDir side_; // the certificates and the commands, out of the client's reach
    ScriptPeer peer_;

    QStringList arguments(const QString& user, bool tls) const
    {
        QStringList a{root_.path(), user, QStringLiteral("--log"), side_.filePath(QStringLiteral("commands"))};
        if (tls)
            a << QStringLiteral("--tls") << side_.path();
        return a;
    }
};

} // namespace sentrova::testing
