#pragma once
#include <QByteArray>
#include <QString>

namespace sentrova {

// The voice modem as a call sees it.
class VoiceLine {
public:
    enum class Event { None, Answered, Played, Ended, Failed };
    // Whether the modem can carry a voice call; the port may also not open at all.
    enum class Voice { Carried, NotCarried, PortUnusable };
    virtual ~VoiceLine() = default;
    // With the reason when the voice is not carried.
    virtual Voice carriesVoice(QString* failure) = 0;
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
