#pragma once
#include <QByteArray>
#include <QString>
#include <curl/curl.h>
#include <functional>

namespace sentrova {

class Pump;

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
    // Each reply line of the server, as it comes.
    std::function<void(const QByteArray&)> onReply;

    // Runs the transfer to its end. False, with the server's refusing reply (or libcurl's
    // reason when the server gave none) in *failure.
    bool run(QString* failure);

private:
    static size_t read(char* buffer, size_t size, size_t count, void* self);
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self);

    Pump& pump_;
    CURL* easy_ = nullptr;
    QByteArray upload_;
    qsizetype sent_ = 0;
    QByteArray refusal_;  // the first reply that refused
    char error_[CURL_ERROR_SIZE] = {};
};

} // namespace sentrova
