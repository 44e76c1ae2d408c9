#pragma once
#include "platform/testing/files.h"
#include "script_peer.h"

#include <QDir>
#include <QTemporaryDir>

namespace sentrova::testing {

// The mail server of the test data: it keeps each message received in a folder.
class MailPeer {
public:
    MailPeer() : peer_(QStringLiteral("mail server"), QStringLiteral("smtp_peer.py"), {folder_.path()}) {}
    quint16 port() const { return peer_.port(); }
    const std::string& failure() const { return peer_.failure(); }

    // Message n (from 0) as received, the server's dot-stuffing undone; empty when none came.
    QString messagePath(int n) const { return folder_.filePath(QStringLiteral("%1.eml").arg(n)); }
    QByteArray message(int n) const { return testing_support::readFile(messagePath(n)); }
    // The sender and the recipients of message n, one a line.
    QByteArray envelope(int n) const
    {
        return testing_support::readFile(folder_.filePath(QStringLiteral("%1.envelope").arg(n)));
    }
    qsizetype messageCount() const
    {
        return QDir(folder_.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size();
    }

private:
    QTemporaryDir folder_;
    ScriptPeer peer_;
};

// The FTP server of the test data: one login, which may read and write under its root.
class FtpPeer {
public:
    FtpPeer(const QString& user, const QByteArray& password)
        : peer_(QStringLiteral("FTP server"), QStringLiteral("ftp_peer.py"), {root_.path(), user}, password + '\n')
    {
    }
    quint16 port() const { return peer_.port(); }
    const std::string& failure() const { return peer_.failure(); }
    // A path under the server's root, as a client names it ("/folder/file").
    QString localPath(const QString& remotePath) const { return root_.path() + remotePath; }

private:
    QTemporaryDir root_;
    ScriptPeer peer_;
};

} // namespace sentrova::testing
