#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <curl/curl.h>

namespace sentrova {

// The dialogue of a mail or an upload as it goes, kept to say in plain words what ended it:
// the command last sent (its name only, never what follows it) and the server's answer to it.
class TransferDialogue {
public:
    // A line sent to the server.
    void sent(QByteArrayView line);
    // A reply line of the server.
    void received(QByteArrayView line);

    // What failed: the refusal of the last command with the server's text, or what became
    // of the connection. detail: libcurl's own words, shown only where they help.
    QString failure(CURLcode result, const QString& detail, const QString& host) const;

private:
    QByteArray command_; // e.g. "MAIL", "PASS", "AUTH TLS"; empty before the first
    QByteArray reply_;   // the latest reply since that command, its lines joined
    bool replyDone_ = true;
    bool greeted_ = false; // the server has said anything at all
    bool quit_ = false;    // the session is being ended
};

// The server's text as it may be shown: one line, control characters as blanks.
QString serverText(QByteArrayView text);

} // namespace sentrova
