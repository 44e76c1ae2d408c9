#pragma once
#include <QString>
#include <QStringList>

namespace sentrova {

// The state of the dial-up connection as the alarm polls it.
enum class LinkState { None, Connecting, Connected, Disconnected };

struct DialRequest {
    QString entry; // the phone-book entry
    QString login; // empty: neither user name nor password is given
    QString password;
};

// The system's dial-up connections ("phone book"). Secrets go to the connection tool on
// its standard input, never on its command line.
class DialUp {
public:
    virtual ~DialUp() = default;
    // The names of the dial-up entries.
    virtual QStringList entries() = 0;
    // Starts dialling and returns at once: 0 when the dial has started, else an error code
    // with the reason in *failure.
    virtual int dial(const DialRequest& request, QString* failure) = 0;
    // The state of a dial-up connection: the one dialled, or else any that is up.
    virtual LinkState state() = 0;
    // Hangs up the connection dialled last; 0 when done.
    virtual int hangUp() = 0;
};

inline bool IsConnected(DialUp& dialUp) { return dialUp.state() == LinkState::Connected; }

} // namespace sentrova
