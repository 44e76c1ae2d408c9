#pragma once
#include "sentrova/alarm/transfer_security.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace sentrova {

struct MailRequest {
    QString server;
    int port = 25;
    TransferSecurity security; // STARTTLS
    QString user, password;    // no user: no AUTH
    QString fromName, fromAddress, toName, toAddress, subject, body;
    QString pictureName; // the name the attachment carries
    QByteArray picture;
    QDateTime date; // the Date header
};

// The report mail as it goes to the server, lines ended by CR LF: the header lines, an
// empty line, the body, an empty line and the picture uuencoded (before dot-stuffing).
QByteArray buildReportMail(const MailRequest& request);

// "HELO" name: the part of the address after its first "@", the whole address without one.
QString heloName(const QString& fromAddress);

class MailSender {
public:
    virtual ~MailSender() = default;
    // False, with the server's reply or the reason in *failure, when the mail was not taken.
    virtual bool send(const MailRequest& request, QString* failure) = 0;
};

} // namespace sentrova
