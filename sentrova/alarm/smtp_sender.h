#pragma once
#include "sentrova/alarm/report_mail.h"

#include <functional>

namespace sentrova {

class Pump;

// Sends the report mail over SMTP with libcurl: addresses in angle brackets, dot-stuffing,
// STARTTLS whenever the server offers it, AUTH when the settings give a user; the first
// refusal ends it.
class SmtpSender final : public MailSender {
public:
    SmtpSender(Pump& pump, std::function<void(const QString&)> status) : pump_(pump), status_(std::move(status)) {}
    bool send(const MailRequest& request, QString* failure) override;

private:
    Pump& pump_;
    std::function<void(const QString&)> status_;
};

} // namespace sentrova
