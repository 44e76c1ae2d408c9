/*
 * Wraps one libcurl easy handle for an upload. The constructor sets the callbacks and time limits,
 * setUpload and protect set what is sent and how it is protected, and run drives the transfer
 * through a multi handle so the window's events run between turns. The read callback feeds the
 * upload buffer in pieces, and the debug callback passes the server dialogue to TransferDialogue
 * and onReply. run turns the outcome into plain words.
 */
#include "sentrova/alarm/curl_transfer.h"

#include "platform/settings/whole_file.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/transfer_security.h"

#include <QUrl>
#include <cstring>

namespace sentrova {

namespace {

void initCurlOnce()
{
    // A function-local static is initialised only on the first call, so the global setup runs once
    // however many transfers are made.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

} // namespace

CurlTransfer::CurlTransfer(Pump& pump) : pump_(pump)
{
    initCurlOnce();
    easy_ = curl_easy_init();
    if (!easy_)
        return;
    // libcurl writes the detail of a failure into error_, which run prefers over the generic text
    // of the result code.
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &CurlTransfer::read);
    curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &CurlTransfer::debug);
    curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
    // The debug callback is called only while verbose is on, and it is how the dialogue and
    // onReply see the lines.
    curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, 50L);
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, 50L);
    // A transfer that stalls for two minutes is given up.
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, 120L);
}

CurlTransfer::~CurlTransfer()
{
    if (easy_)
        curl_easy_cleanup(easy_);
}

void CurlTransfer::setUpload(const QByteArray& bytes)
{
    upload_ = bytes;
    sent_ = 0;
    // No size is given: SMTP adds a dot to lines that begin with one, and would then wait
    // for more than the size says.
    curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
}

void CurlTransfer::protect(const TransferSecurity& security, bool sendsPassword)
{
    // With TLS not required, a password to send and plain passwords not allowed, passwordHeld_ is
    // true and TLS is required for all. With plain passwords allowed, TLS is only tried when the
    // server offers it.
    passwordHeld_ = !security.tlsRequired && sendsPassword && !security.plainPassword;
    const bool required = security.tlsRequired || passwordHeld_;
    curl_easy_setopt(easy_, CURLOPT_USE_SSL, long(required ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (security.trustedCertificates.isEmpty())
        return;
    QString reason;
    std::optional<QByteArray> pem = settings::readWholeFile(security.trustedCertificates, &reason);
    // The failure is kept and reported by run, so the transfer never starts without the
    // certificates asked for.
    if (!pem) {
        setupFailure_ = QStringLiteral("the certificates to trust (%1) cannot be read: %2")
                            .arg(security.trustedCertificates, reason);
        return;
    }
    // Certificates given take the place of the system's file: the system's go in with them.
    char* system = nullptr;
    // CURLINFO_CAINFO is the bundle libcurl uses by default. When that bundle cannot be read, only
    // the given certificates are trusted.
    if (curl_easy_getinfo(easy_, CURLINFO_CAINFO, &system) == CURLE_OK && system) {
        if (const std::optional<QByteArray> bundle = settings::readWholeFile(QString::fromLocal8Bit(system), &reason))
            *pem += '\n' + *bundle;
    }
    // CURL_BLOB_COPY makes libcurl keep its own copy, so the local pem may go.
    curl_blob blob{pem->data(), size_t(pem->size()), CURL_BLOB_COPY};
    curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
}

size_t CurlTransfer::read(char* buffer, size_t size, size_t count, void* self)
{
    auto* t = static_cast<CurlTransfer*>(self);
    // Copies at most what the buffer holds: with 10000 bytes left and a buffer of 16384, the call
    // gives 10000 and the next one 0, which ends the upload.
    const size_t n = std::min(size * count, size_t(t->upload_.size() - t->sent_));
    std::memcpy(buffer, t->upload_.constData() + t->sent_, n);
    t->sent_ += qsizetype(n);
    return n;
}

int CurlTransfer::debug(CURL*, curl_infotype type, char* data, size_t size, void* self)
{
    auto* t = static_cast<CurlTransfer*>(self);
    const QByteArrayView line(data, qsizetype(size));
    if (type == CURLINFO_HEADER_OUT) {
        // The dialogue keeps the command's name only: what is sent holds the password.
        t->dialogue_.sent(line);
    } else if (type == CURLINFO_HEADER_IN) {
        t->dialogue_.received(line);
        if (t->onReply)
            t->onReply(line.toByteArray().trimmed());
    }
    return 0;
}

bool CurlTransfer::run(QString* failure)
{
    if (!easy_) {
        *failure = QStringLiteral("libcurl could not be started");
        return false;
    }
    if (!setupFailure_.isEmpty()) {
        *failure = setupFailure_;
        return false;
    }
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, easy_);
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        if (!running)
            break;
        // Waits up to 10 ms for the sockets, then lets the events run once, so the window stays
        // alive during the transfer.
        curl_multi_poll(multi, nullptr, 0, 10, nullptr);
        pump_.pumpOnce();
    }
    // Stays FAILED_INIT when no done message comes, as when curl_multi_perform fails.
    CURLcode result = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE)
            result = msg->data.result;
    curl_multi_remove_handle(multi, easy_);
    curl_multi_cleanup(multi);
    if (result == CURLE_OK)
        return true;
    if (result == CURLE_USE_SSL_FAILED) {
        *failure = passwordHeld_ ? QStringLiteral("the server offers no TLS, so the password was not sent (tick "
                                                  "\"Allow unencrypted password\" to send it without TLS)")
                                 : QStringLiteral("the server offers no TLS, which the settings require");
        return false;
    }
    // The host is taken from the address libcurl used last, so the message can name it.
    char* url = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
    const QString host = url ? QUrl(QString::fromUtf8(url)).host() : QString();
    *failure = dialogue_.failure(result, QString::fromUtf8(error_[0] ? error_ : curl_easy_strerror(result)), host);
    return false;
}

} // namespace sentrova
