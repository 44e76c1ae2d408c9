#pragma once
#include "loopback_peer.h"

#include <QHash>
#include <optional>

namespace sentrova::testing {

// A mail server on the loopback: it answers each command, keeps the command lines and the
// message's bytes as they came over the wire.
class FakeSmtpServer {
public:
    explicit FakeSmtpServer(QByteArray rcptReply = "250 2.1.5 ok", QByteArray authLine = {})
        : rcptReply_(std::move(rcptReply)), authLine_(std::move(authLine)),
          peer_([this](QTcpSocket& s, LoopbackPeer& p) { serve(s, p); })
    {}
    quint16 port() const { return peer_.port(); }
    // The reply to a command in place of the usual one, by its first four letters ("MAIL",
    // "STAR", or "" for the greeting); the connection is closed after it when asked, or at
    // once for an empty reply.
    void answer(const QByteArray& verb, const QByteArray& reply, bool thenClose = false)
    {
        std::lock_guard lock(peer_.mutex);
        answers_.insert(verb, {reply, thenClose || reply.isEmpty()});
    }
    QList<QByteArray> commands()
    {
        std::lock_guard lock(peer_.mutex);
        return commands_;
    }
    // Between the reply to DATA and the closing dot line.
    QByteArray wireData()
    {
        std::lock_guard lock(peer_.mutex);
        return wireData_;
    }

private:
    const QByteArray rcptReply_;
    const QByteArray authLine_; // what AUTH must carry to be taken; empty: AUTH is not offered
    QList<QByteArray> commands_;
    QByteArray wireData_;
    QHash<QByteArray, std::pair<QByteArray, bool>> answers_;
    LoopbackPeer peer_;

    void serve(QTcpSocket& s, LoopbackPeer& p)
    {
        QByteArray buffer;
        bool gone = false;
        // The reply given in place of the usual one, if any; false when the connection is to close.
        auto answered = [&](const QByteArray& verb) {
            std::lock_guard lock(p.mutex);
            const auto it = answers_.constFind(verb);
            if (it == answers_.constEnd())
                return std::optional<bool>();
            if (!it->first.isEmpty())
                LoopbackPeer::say(s, it->first);
            return std::optional<bool>(!it->second);
        };
        if (const std::optional<bool> a = answered({}); a && !*a)
            return;
        else if (!a)
            LoopbackPeer::say(s, "220 fake.test ESMTP");
        while (!gone && !p.stopping()) {
            QByteArray line = LoopbackPeer::readLine(s, buffer, &gone);
            if (gone)
                return;
            if (line == "AUTH PLAIN") { // the credentials come on a line of their own
                LoopbackPeer::say(s, "334 ");
                line += ' ' + LoopbackPeer::readLine(s, buffer, &gone);
            }
            {
                std::lock_guard lock(p.mutex);
                commands_ << line;
            }
            const QByteArray verb = line.left(4).toUpper();
            if (const std::optional<bool> a = answered(verb)) {
                if (!*a)
                    return;
            } else if (verb == "EHLO")
                LoopbackPeer::say(s, authLine_.isEmpty() ? "250 fake.test" : "250-fake.test\r\n250 AUTH PLAIN");
            else if (verb == "HELO")
                LoopbackPeer::say(s, "250 fake.test");
            else if (verb == "AUTH")
                LoopbackPeer::say(s, line == authLine_ ? "235 2.7.0 accepted" : "535 5.7.8 credentials refused");
            else if (verb == "MAIL")
                LoopbackPeer::say(s, "250 2.1.0 ok");
            else if (verb == "RCPT")
                LoopbackPeer::say(s, rcptReply_);
            else if (verb == "DATA") {
                LoopbackPeer::say(s, "354 go ahead");
                qsizetype end = -1;
                for (int waits = 0; waits < 400 && (end = buffer.indexOf("\r\n.\r\n")) < 0; ++waits) {
                    s.waitForReadyRead(50);
                    buffer += s.readAll();
                }
                if (end < 0)
                    return;
                {
                    std::lock_guard lock(p.mutex);
                    wireData_ = buffer.left(end + 2);
                }
                buffer.remove(0, end + 5);
                LoopbackPeer::say(s, "250 2.0.0 queued");
            } else if (verb == "QUIT") {
                LoopbackPeer::say(s, "221 2.0.0 bye");
                return;
            } else
                LoopbackPeer::say(s, "502 5.5.2 not here");
        }
    }
};

} // namespace sentrova::testing
