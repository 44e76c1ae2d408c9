/*
 * Follows an SMTP or FTP dialogue line by line so that a failed libcurl transfer can be told in
 * plain words. sent() keeps only the name of the last command found in kSteps and clears the
 * reply. received() joins the server's possibly multi-line reply to it. failure() puts a 4xx or
 * 5xx refusal of that command first, then falls back on the CURLcode. Once QUIT is sent neither
 * records anything more, so the closing exchange cannot hide what ended the transfer.
 */
#include "sentrova/alarm/transfer_dialogue.h"

#include <QList>

namespace sentrova {

namespace {

// A command, what its refusal refused, and what the client was doing.
struct Step {
    const char* command;
    const char* refused;
    const char* doing;
};

// Matched by the exact upper-cased command name. "AUTH TLS" and "AUTH SSL" only match because
// sent() joins AUTH's second word for them, while a bare AUTH stands for a login.
const Step kSteps[] = {
    {"EHLO", "the greeting", "greeting it"},
    {"HELO", "the greeting", "greeting it"},
    {"STARTTLS", "to start TLS", "starting TLS"},
    {"AUTH TLS", "to start TLS", "starting TLS"},
    {"AUTH SSL", "to start TLS", "starting TLS"},
    {"PBSZ", "to protect the data connection", "starting TLS"},
    {"PROT", "to protect the data connection", "starting TLS"},
    {"AUTH", "the user name or the password", "logging in"},
    {"USER", "the user name", "logging in"},
    {"PASS", "the user name or the password", "logging in"},
    {"MAIL", "the sender", "giving the sender"},
    {"RCPT", "the recipient", "giving the recipient"},
    {"DATA", "the message", "sending the message"},
    {"PWD", "to tell its folder", "changing the folder"},
    {"CWD", "the folder", "changing the folder"},
    {"MKD", "to make the folder", "making the folder"},
    {"TYPE", "binary transfer", "opening the data connection"},
    {"EPSV", "the data connection", "opening the data connection"},
    {"PASV", "the data connection", "opening the data connection"},
    {"EPRT", "the data connection", "opening the data connection"},
    {"PORT", "the data connection", "opening the data connection"},
    {"STOR", "to store the file", "storing the file"},
};

// Linear search; unknown commands, such as the credential lines that follow AUTH, give nullptr.
const Step* stepOf(const QByteArray& command)
{
    for (const Step& s : kSteps)
        if (command == s.command)
            return &s;
    return nullptr;
}

// SMTP and FTP reply codes starting with 4 or 5 are refusals; an empty reply is none.
bool refusal(const QByteArray& reply) { return reply.startsWith('4') || reply.startsWith('5'); }

} // namespace

QString serverText(QByteArrayView text)
{
    QString shown = QString::fromUtf8(text);
    // Control and format characters become blanks, and simplified() then trims and folds runs of
    // blanks, so "550\r\n  bad\tname" is shown as "550 bad name".
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    return shown.simplified();
}

void TransferDialogue::sent(QByteArrayView line)
{
    if (quit_)
        return;
    const QList<QByteArray> words = line.toByteArray().trimmed().split(' ');
    // Only the first word counts, upper-cased: "mail FROM:<x>" records "MAIL".
    QByteArray command = words.value(0).toUpper();
    // The session ends, after a success or a failure: what ended the transfer came before.
    if (command == "QUIT") {
        quit_ = true;
        return;
    }
    // "AUTH TLS" asks for TLS; the words after any other AUTH hold the password.
    if (command == "AUTH" && words.size() > 1 && (words[1].toUpper() == "TLS" || words[1].toUpper() == "SSL"))
        command += ' ' + words[1].toUpper();
    // What follows AUTH (the credentials) is no command of its own.
    if (!stepOf(command))
        return;
    command_ = command;
    reply_.clear();
    // A new command drops the old reply, and replyDone_ makes its first reply line start a fresh
    // one instead of being appended.
    replyDone_ = true;
}

void TransferDialogue::received(QByteArrayView line)
{
    const QByteArray l = line.toByteArray().trimmed();
    if (l.isEmpty() || quit_)
        return;
    // Any non-empty line counts as the server having spoken, which failure() uses to tell a failed
    // connect from a failed data connection.
    greeted_ = true;
    // A reply ends on the line whose code is followed by a blank, not by "-".
    const bool last = l.size() < 4 || l[3] != '-';
    // For "250-first" then "250 ok", reply_ becomes "250 first" and then "250 first ok"; a line
    // shorter than four bytes is kept whole.
    if (replyDone_)
        reply_ = l.size() >= 4 ? l.left(3) + ' ' + l.mid(4) : l;
    else
        reply_ += ' ' + (l.size() >= 4 ? l.mid(4) : l);
    replyDone_ = last;
}

QString TransferDialogue::failure(CURLcode result, const QString& detail, const QString& host) const
{
    const Step* step = stepOf(command_);
    const QString withDetail = detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')');
    // A refusal is told only when the transfer failed; with no command sent yet, it is a refusal
    // of the connection itself.
    if (refusal(reply_) && result != CURLE_OK) {
        const QString text = serverText(reply_);
        if (!step)
            return QStringLiteral("the server refused the connection: ") + text;
        return QStringLiteral("the server refused %1: %2").arg(QLatin1String(step->refused), text);
    }
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("the server %1 could not be found").arg(host);
    case CURLE_COULDNT_CONNECT:
        // A server that has spoken was reached, so a failed connect must be a second, data
        // connection.
        if (greeted_)
            return QStringLiteral("the data connection to the server could not be opened");
        return QStringLiteral("the server %1 could not be reached").arg(host);
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("the server did not answer in time");
    case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("the server's certificate is not trusted") + withDetail;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CERTPROBLEM: return QStringLiteral("the TLS handshake failed") + withDetail;
    case CURLE_LOGIN_DENIED: return QStringLiteral("the server refused the user name or the password");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
        if (!greeted_)
            return QStringLiteral("the server closed the connection without a greeting");
        // A known command with either a closed connection or an odd reply that has no text gives
        // what the client was doing; an odd reply with text shows that text.
        if (step && (result != CURLE_WEIRD_SERVER_REPLY || reply_.isEmpty()))
            return QStringLiteral("the server closed the connection while ") + QLatin1String(step->doing);
        if (result != CURLE_WEIRD_SERVER_REPLY)
            return QStringLiteral("the server closed the connection");
        return QStringLiteral("the server gave an answer that is not understood: ") + serverText(reply_);
    default: return QStringLiteral("the transfer failed") + withDetail;
    }
}

} // namespace sentrova
