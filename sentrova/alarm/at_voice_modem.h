#pragma once
#include "sentrova/alarm/voice_line.h"

#include <QList>

namespace sentrova {

class Clock;
class Pump;

// A voice modem on a serial port, spoken to with AT commands: voice mode, 8-bit samples
// at 8000 a second, dial, "VCON" when answered, the samples sent with AT+VTX (DLE doubled,
// DLE ETX at their end), hang-up.
class AtVoiceModem final : public VoiceLine {
public:
    AtVoiceModem(QString port, const Clock& clock, Pump& pump);
    ~AtVoiceModem() override;

    bool dial(const QString& number, QString* failure) override;
    Event poll() override;
    void play(const QByteArray& samples) override;
    void stop() override;
    void hangUp() override;

    // Voice is service class 8 among those the modem lists; a port that does not answer
    // as a modem does not carry it.
    Voice carriesVoice(QString* failure) override;

    // A number the modem may dial: digits, "+", "*", "#", "," and "W" or "P"; blanks,
    // dashes, dots and brackets are dropped. Empty when anything else is in it.
    static QByteArray dialString(const QString& number);

private:
    bool open(QString* failure);
    void close();
    void readAvailable();
    void flush();
    // Sends the command and waits for the reply line; false on another reply or silence.
    // The lines that came before the reply go to `before` when given.
    bool command(const QByteArray& line, const QByteArray& reply, QString* failure,
                 QList<QByteArray>* before = nullptr);
    // Takes the shielded codes out of what came, noting a far end that has gone.
    void takeShielded();
    // The next whole reply line, or an empty one when none has come.
    QByteArray takeLine();

    QString port_;
    const Clock& clock_;
    Pump& pump_;
    int fd_ = -1;
    QByteArray in_;
    QByteArray out_;
    bool answered_ = false;
    bool farEndGone_ = false;
    bool sending_ = false; // AT+VTX data still going out or not yet acknowledged
};

} // namespace sentrova
