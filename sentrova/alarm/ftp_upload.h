#pragma once
#include "sentrova/alarm/transfer_security.h"

#include <QByteArray>
#include <QString>

namespace sentrova {

struct UploadRequest {
    QString host; // a host name, optionally with ":port"
    QString user, password;
    QString remotePath;        // the full remote path and file name
    TransferSecurity security; // FTPS (AUTH TLS): the login and the file protected
    QByteArray data;
};

class Uploader {
public:
    virtual ~Uploader() = default;
    // False, with the server's reply or the reason in *failure, when the file was not stored.
    virtual bool upload(const UploadRequest& request, QString* failure) = 0;
};

} // namespace sentrova

namespace sentrova {

class Pump;

// Stores the file with libcurl's FTP under the remote path taken from the server's root;
// FTPS (AUTH TLS) whenever the server offers it. The first refusal ends it.
class FtpUploader final : public Uploader {
public:
    explicit FtpUploader(Pump& pump) : pump_(pump) {}
    bool upload(const UploadRequest& request, QString* failure) override;

    // The address libcurl is given: "ftp://", the host and the path from the root.
    static QByteArray address(const QString& host, const QString& remotePath);

private:
    Pump& pump_;
};

} // namespace sentrova
