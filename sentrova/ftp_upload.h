#pragma once
#include <QByteArray>
#include <QString>

namespace sentrova {

struct UploadRequest {
    QString host;  // a host name, optionally with ":port"
    QString user, password;
    QString remotePath;  // the full remote path and file name
    bool tls = false;    // FTPS, the login and the file protected
    QByteArray data;
};

class Uploader {
public:
    virtual ~Uploader() = default;
    // False, with the server's reply or the reason in *failure, when the file was not stored.
    virtual bool upload(const UploadRequest& request, QString* failure) = 0;
};

} // namespace sentrova
