#pragma once
#include <QByteArray>
#include "sentrova/alarm/transfer_dialogue.h"

#include <QString>
#include <curl/curl.h>
#include <functional>

namespace sentrova {

class Pump;
struct TransferSecurity;

// One libcurl transfer that uploads a buffer and runs while the window's events do.
class CurlTransfer {
public:
    explicit CurlTransfer(Pump& pump);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_; }
    // What the transfer sends.
    void setUpload(const QByteArray& bytes);
    // TLS whenever the server offers it, and always when a password would otherwise go
    // unprotected against the user's choice; the certificates trusted besides the system's.
    void protect(const TransferSecurity& security, bool sendsPassword);
    // Each reply line of the server, as it comes.
    std::function<void(const QByteArray&)> onReply;

    // Runs the transfer to its end. False, with what ended it in plain words in *failure:
    // the command the server refused with its text, or what became of the connection.
    bool run(QString* failure);

private:
    static size_t read(char* buffer, size_t size, size_t count, void* self);
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self);

    Pump& pump_;
    CURL* easy_ = nullptr;
    QByteArray upload_;
    qsizetype sent_ = 0;
    TransferDialogue dialogue_;
    QString setupFailure_;
    bool passwordHeld_ = false; // TLS is required only to keep the password from going plain
    char error_[CURL_ERROR_SIZE] = {};
};

} // namespace sentrova
