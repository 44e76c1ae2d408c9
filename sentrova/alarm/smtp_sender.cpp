/*
 * Sends the report mail over SMTP through a CurlTransfer. It first refuses empty or unusable
 * addresses and a missing server, then builds an smtp URL whose path carries the greeting name,
 * and sets sender, recipient and optional login on the curl handle. The status callback hears
 * "Connected" once, on the first reply starting with 250.
 */
#include "sentrova/alarm/smtp_sender.h"

#include "sentrova/alarm/curl_transfer.h"

#include <QUrl>

namespace sentrova {

namespace {

// An address fit for MAIL FROM and RCPT TO: one line, no brackets of its own.
bool plainAddress(const QString& a)
{
    // Blank addresses are refused, as are brackets and line breaks that would break the bracketed
    // envelope commands.
    if (a.trimmed().isEmpty())
        return false;
    for (QChar c : a)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    return true;
}

} // namespace

bool SmtpSender::send(const MailRequest& r, QString* failure)
{
    if (!plainAddress(r.fromAddress) || !plainAddress(r.toAddress)) {
        *failure = QStringLiteral("the sender or the recipient address is empty or not valid");
        return false;
    }
    if (r.server.trimmed().isEmpty()) {
        *failure = QStringLiteral("no mail server is set");
        return false;
    }
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(r.server.trimmed());
    url.setPort(r.port);
    // The path is the name that EHLO (or HELO) gives.
    url.setPath(QLatin1Char('/') + heloName(r.fromAddress));
    if (!url.isValid()) {
        *failure = QStringLiteral("the mail server name is not valid");
        return false;
    }

    CurlTransfer t(pump_);
    CURL* h = t.handle();
    const QByteArray urlText = url.toEncoded();
    const QByteArray from = '<' + r.fromAddress.trimmed().toUtf8() + '>';
    const QByteArray to = '<' + r.toAddress.trimmed().toUtf8() + '>';
    // The recipient list must outlive t.run(); it is freed only after the transfer ends.
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());
    curl_easy_setopt(h, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
    const QByteArray user = r.user.toUtf8();
    const QByteArray password = r.password.toUtf8();
    // Without a user no login options are set, so no authentication is tried.
    if (!r.user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    t.protect(r.security, !r.user.isEmpty());
    t.setUpload(buildReportMail(r));
    bool connected = false;
    // Captures locals by reference, so it is only valid while t.run() is in progress.
    t.onReply = [&](const QByteArray& reply) {
        if (!connected && reply.startsWith("250")) {
            connected = true;
            if (status_)
                status_(QStringLiteral("Connected"));
        }
    };
    const bool ok = t.run(failure);
    curl_slist_free_all(recipients);
    return ok;
}

} // namespace sentrova
