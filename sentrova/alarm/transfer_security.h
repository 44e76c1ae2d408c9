#pragma once
#include <QString>

namespace sentrova {

// How a mail or an upload guards what it sends. TLS is used whenever the server offers it;
// a password goes over a connection without TLS only when plainPassword allows it.
struct TransferSecurity {
    bool tlsRequired = false;   // nothing at all goes without TLS
    bool plainPassword = false; // a server that offers no TLS may be sent the password
    // Certificates (PEM) trusted besides the system's: a server with a certificate of its own.
    QString trustedCertificates;
};

} // namespace sentrova
