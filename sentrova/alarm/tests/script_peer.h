#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace sentrova::testing {

// A server the test starts as a process of its own: a script of the test data run by the
// system's Python, whose packages the test setup installs. The script listens on the
// loopback and prints "port N"; it is killed with this object, or with the test process.
class ScriptPeer {
public:
    // what names the peer in the failure; input goes to the script's standard input.
    ScriptPeer(const QString& what, const QString& script, const QStringList& arguments, const QByteArray& input = {});
    ~ScriptPeer();
    ScriptPeer(const ScriptPeer&) = delete;
    ScriptPeer& operator=(const ScriptPeer&) = delete;

    // Zero when the peer did not start; failure() then says why.
    quint16 port() const { return port_; }
    const std::string& failure() const { return failure_; }

private:
    QProcess process_;
    quint16 port_ = 0;
    std::string failure_;
};

} // namespace sentrova::testing
