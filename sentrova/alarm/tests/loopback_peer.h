#pragma once
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace sentrova::testing {

// A server on the loopback in a thread of its own, serving one connection after another
// with blocking reads; what the client under test does blocks as it likes.
class LoopbackPeer {
public:
    using Session = std::function<void(QTcpSocket&, LoopbackPeer&)>;

    explicit LoopbackPeer(Session session) : session_(std::move(session))
    {
        std::promise<quint16> port;
        thread_ = std::thread([this, &port] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            port.set_value(server.serverPort());
            while (!stop_) {
                if (!server.waitForNewConnection(50))
                    continue;
                std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
                session_(*s, *this);
                s->waitForBytesWritten(1000);
                s->disconnectFromHost();
                if (s->state() != QAbstractSocket::UnconnectedState)
                    s->waitForDisconnected(1000);
            }
        });
        port_ = port.get_future().get();
    }
    ~LoopbackPeer()
    {
        stop_ = true;
        thread_.join();
    }
    quint16 port() const { return port_; }
    bool stopping() const { return stop_; }

    // The next line without its CR LF; empty with *gone set when the client left.
    static QByteArray readLine(QTcpSocket& s, QByteArray& buffer, bool* gone)
    {
        for (int waits = 0; waits < 400; ++waits) {
            const qsizetype eol = buffer.indexOf("\r\n");
            if (eol >= 0) {
                const QByteArray line = buffer.left(eol);
                buffer.remove(0, eol + 2);
                return line;
            }
            if (s.state() != QAbstractSocket::ConnectedState && s.bytesAvailable() == 0)
                break;
            s.waitForReadyRead(50);
            buffer += s.readAll();
        }
        *gone = true;
        return {};
    }
    static void say(QTcpSocket& s, const QByteArray& line)
    {
        s.write(line + "\r\n");
        s.waitForBytesWritten(1000);
    }

    std::mutex mutex; // guards what a session records

private:
    Session session_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    quint16 port_ = 0;
};

} // namespace sentrova::testing
