/*
 * Runs a minimal FTP server for tests on a LoopbackPeer. serve() answers the control connection,
 * logs each command with the password masked, and stores uploaded bytes by absolute path. serve()
 * writes under the peer's mutex and files() and commands() copy under the same mutex, so the test
 * thread can read while a session runs. Data moves only through EPSV passive connections.
 */
#pragma once
#include "loopback_peer.h"

#include <map>

namespace sentrova::testing {

// An FTP server on the loopback that takes one login and stores what it is sent, by path.
class FakeFtpServer {
public:
    // peer_ is declared last, so it is built after the fields serve() uses and destroyed before
    // them.
    FakeFtpServer(QByteArray user, QByteArray password)
        : user_(std::move(user)), password_(std::move(password)),
          peer_([this](QTcpSocket& s, LoopbackPeer& p) { serve(s, p); })
    {
    }
    quint16 port() const { return peer_.port(); }
    std::map<QByteArray, QByteArray> files()
    {
        std::lock_guard lock(peer_.mutex);
        return files_;
    }
    QList<QByteArray> commands()
    {
        std::lock_guard lock(peer_.mutex);
        return commands_;
    }

private:
    const QByteArray user_, password_;
    std::map<QByteArray, QByteArray> files_;
    QList<QByteArray> commands_;
    LoopbackPeer peer_;

    // An absolute name replaces the folder, and a relative one is joined with one slash; for
    // example, "/alarm" and "picture.jpg" give "/alarm/picture.jpg".
    static QByteArray joined(const QByteArray& folder, const QByteArray& name)
    {
        if (name.startsWith('/'))
            return name;
        return folder.endsWith('/') ? folder + name : folder + '/' + name;
    }

    void serve(QTcpSocket& s, LoopbackPeer& p)
    {
        QByteArray buffer, user, folder = "/";
        bool gone = false, in = false;
        QTcpServer data;
        LoopbackPeer::say(s, "220 fake ftp");
        while (!gone && !p.stopping()) {
            const QByteArray line = LoopbackPeer::readLine(s, buffer, &gone);
            if (gone)
                return;
            const qsizetype blank = line.indexOf(' ');
            const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
            const QByteArray arg = blank < 0 ? QByteArray() : line.mid(blank + 1);
            {
                std::lock_guard lock(p.mutex);
                commands_ << (verb == "PASS" ? QByteArray("PASS ****") : line);
            }
            if (verb == "USER") {
                user = arg;
                LoopbackPeer::say(s, "331 password please");
            } else if (verb == "PASS") {
                in = user == user_ && arg == password_;
                LoopbackPeer::say(s, in ? "230 logged in" : "530 Login incorrect.");
            } else if (!in && verb != "QUIT") {
                LoopbackPeer::say(s, "530 Please login with USER and PASS.");
            } else if (verb == "PWD") {
                LoopbackPeer::say(s, "257 \"" + folder + "\" is the current folder");
            } else if (verb == "CWD") {
                // The folder is not checked for existence; "/" and "alarm" give "/alarm".
                folder = joined(folder, arg);
                LoopbackPeer::say(s, "250 ok");
            } else if (verb == "TYPE") {
                LoopbackPeer::say(s, "200 ok");
            } else if (verb == "EPSV") {
                // Each EPSV opens a new listener on a free loopback port and reports it in the
                // |||port| form.
                data.close();
                data.listen(QHostAddress::LocalHost, 0);
                LoopbackPeer::say(s, "229 Entering Extended Passive Mode (|||" + QByteArray::number(data.serverPort()) + "|)");
            } else if (verb == "STOR") {
                // A STOR without an earlier EPSV, or with no data connection within 5 s, gets 425,
                // and the loop waits for the next command.
                if (!data.isListening() || !data.waitForNewConnection(5000)) {
                    LoopbackPeer::say(s, "425 no data connection");
                    continue;
                }
                LoopbackPeer::say(s, "150 go ahead");
                std::unique_ptr<QTcpSocket> d(data.nextPendingConnection());
                QByteArray bytes;
                // Reads in 50 ms waits for up to 400 rounds (about 20 s), stopping once the sender
                // has closed and nothing is left to read.
                for (int waits = 0; waits < 400; ++waits) {
                    d->waitForReadyRead(50);
                    bytes += d->readAll();
                    if (d->state() != QAbstractSocket::ConnectedState && d->bytesAvailable() == 0)
                        break;
                }
                // The listener closes after one transfer, so each STOR needs its own EPSV.
                data.close();
                {
                    std::lock_guard lock(p.mutex);
                    // A second upload to the same path replaces the earlier bytes.
                    files_[joined(folder, arg)] = bytes;
                }
                LoopbackPeer::say(s, "226 stored");
            } else if (verb == "QUIT") {
                LoopbackPeer::say(s, "221 bye");
                return;
            } else {
                LoopbackPeer::say(s, "502 not here");
            }
        }
    }
};

} // namespace sentrova::testing
