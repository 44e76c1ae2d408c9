#pragma once
#include <QImage>
#include <QString>
#include <QTime>

namespace programador {

class CaptureControl;
class Clock;
class PowerOff;

// What is armed: the shutdown time and the capture to take first.
struct Schedule {
    int hour = 0;
    int minute = 0;
    bool capture = false;
    int captureType = 0; // list index of the capture type
    QString capturePath; // where the bitmap goes
};

// What one tick of the clock did.
struct Tick {
    QTime now;
    bool fired = false; // the armed minute came: capture (if asked) and power-off
    bool captureTaken = false;
    QString captureError;  // why the capture file was not written
    QImage picture;        // what the capture control gave
    QString powerOffError; // empty when the system accepted the shutdown
};

// Compares the clock with the armed time on every tick. The armed minute fires once:
// the capture is taken and saved, then the power-off is asked, and the schedule is
// disarmed whatever the system answers.
class Scheduler {
public:
    Scheduler(const Clock& clock, CaptureControl& capture, PowerOff& power);

    void arm(const Schedule& schedule);
    void disarm();
    bool armed() const { return armed_; }
    const Schedule& schedule() const { return schedule_; }

    Tick tick();

private:
    const Clock& clock_;
    CaptureControl& capture_;
    PowerOff& power_;
    Schedule schedule_;
    bool armed_ = false;
};

} // namespace programador
