/*
 * Turns the FTP site and remote path into a libcurl address and stores the file there through
 * CurlTransfer. The request is checked for a host and a file name before any connection is made.
 */
#include "sentrova/alarm/ftp_upload.h"

#include "sentrova/alarm/curl_transfer.h"

#include <QStringList>
#include <QUrl>

namespace sentrova {

QByteArray FtpUploader::address(const QString& host, const QString& remotePath)
{
    QString h = host.trimmed();
    if (h.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        h = h.mid(6);
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    // "%2F" first: the path starts at the server's root, not in the login folder.
    QByteArray path = "/%2F";
    // Empty parts are dropped and each part is percent-encoded, so "/a b//c.jpg" gives
    // "/%2Fa%20b/c.jpg".
    const QStringList parts = remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        path += QUrl::toPercentEncoding(parts[i]);
    }
    // The host name before ':' is put in its ASCII form, and the port after it is kept as text.
    return "ftp://" + QUrl::toAce(h.section(QLatin1Char(':'), 0, 0))
        + (h.contains(QLatin1Char(':')) ? ':' + h.section(QLatin1Char(':'), 1).toLatin1() : QByteArray()) + path;
}

bool FtpUploader::upload(const UploadRequest& r, QString* failure)
{
    if (r.host.trimmed().isEmpty()) {
        *failure = QStringLiteral("no FTP site is set");
        return false;
    }
    // The file is what follows the last '/', so a path ending in '/' names none.
    const QString file = r.remotePath.section(QLatin1Char('/'), -1);
    if (file.isEmpty()) {
        *failure = QStringLiteral("the upload path names no file");
        return false;
    }
    CurlTransfer t(pump_);
    CURL* h = t.handle();
    const QByteArray url = address(r.host, r.remotePath);
    const QByteArray user = r.user.toUtf8();
    const QByteArray password = r.password.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Without a user no credentials are set, and protect is told that no password goes out.
    if (!r.user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    t.protect(r.security, !r.user.isEmpty());
    t.setUpload(r.data);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.data.size()));
    return t.run(failure);
}

} // namespace sentrova
