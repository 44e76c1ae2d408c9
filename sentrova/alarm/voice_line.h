#pragma once
#include <QByteArray>
#include <QString>

namespace sentrova {

// The voice modem as a call sees it.
class VoiceLine {
public:
    enum class Event { None, Answered, Played, Ended, Failed };
    virtual ~VoiceLine() = default;
    // Dials the number and returns at once; false, with the reason, when the modem cannot.
    virtual bool dial(const QString& number, QString* failure) = 0;
    // What happened since the last look.
    virtual Event poll() = 0;
    // Starts sending the samples (modem format) into the call; Played follows at their end.
    virtual void play(const QByteArray& samples) = 0;
    virtual void stop() = 0;
    virtual void hangUp() = 0;
};

} // namespace sentrova
