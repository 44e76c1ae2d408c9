/*
 * Drives a voice modem through a raw, non-blocking serial port. Bytes to send wait in out_ and go
 * out on each flush; bytes received gather in in_, where shielded DLE codes are taken out before
 * reply lines are split off. command sends one AT line and turns the pump until the expected
 * reply, an error, or five seconds pass. A call runs dial, then poll until Answered, then play and
 * more polls until Played, then hangUp; stop cuts a message short.
 */
#include "sentrova/alarm/at_voice_modem.h"

#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/detection/clock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sentrova {

namespace {

constexpr char kDle = 0x10;
constexpr char kEtx = 0x03;
constexpr char kCan = 0x18;
constexpr double kReplySeconds = 5;

} // namespace

AtVoiceModem::AtVoiceModem(QString port, const Clock& clock, Pump& pump)
    : port_(std::move(port)), clock_(clock), pump_(pump)
{}

AtVoiceModem::~AtVoiceModem() { close(); }

QByteArray AtVoiceModem::dialString(const QString& number)
{
    // Lower-case letters count as upper case, so "p" is kept as 'P', and a character outside
    // Latin-1 becomes 0 and makes the number undialable. "(555) 123-4567" gives "5551234567",
    // while "555x12" gives an empty string.
    QByteArray out;
    for (QChar c : number) {
        const char a = c.toUpper().toLatin1();
        if ((a >= '0' && a <= '9') || a == '+' || a == '*' || a == '#' || a == ',' || a == 'W' || a == 'P')
            out += a;
        else if (!(a == ' ' || a == '-' || a == '.' || a == '(' || a == ')'))
            return {};
    }
    return out;
}

bool AtVoiceModem::open(QString* failure)
{
    if (fd_ >= 0)
        return true;
    // Non-blocking, so reads and writes return at once and all waiting happens in the pump;
    // O_NOCTTY keeps the port from becoming the controlling terminal.
    fd_ = ::open(port_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        *failure = QStringLiteral("%1: %2").arg(port_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    termios t{};
    // Raw 8-bit mode at 115200, with CLOCAL so the modem control lines are ignored and CREAD so
    // bytes are received. When the attributes cannot be read, the port is used as it is.
    if (tcgetattr(fd_, &t) == 0) {
        cfmakeraw(&t);
        cfsetispeed(&t, B115200);
        cfsetospeed(&t, B115200);
        t.c_cflag |= CLOCAL | CREAD;
        tcsetattr(fd_, TCSANOW, &t);
    }
    in_.clear();
    out_.clear();
    return true;
}

void AtVoiceModem::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    sending_ = false;
}

void AtVoiceModem::readAvailable()
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            return;
        in_.append(buffer, n);
    }
}

void AtVoiceModem::flush()
{
    while (!out_.isEmpty()) {
        const ssize_t n = ::write(fd_, out_.constData(), size_t(out_.size()));
        if (n <= 0)
            return;
        out_.remove(0, n);
    }
}

void AtVoiceModem::takeShielded()
{
    // Shielded codes of the voice mode: b busy, d dial tone, s silence, q quiet: the far end
    // has gone.
    for (qsizetype at = in_.indexOf(kDle); at >= 0 && at + 1 < in_.size(); at = in_.indexOf(kDle, at)) {
        // A DLE that is the last byte stays until its code arrives. Each pair is removed and the
        // search goes on from the same place; DLE followed by 'b', for example, marks the far end
        // as gone.
        const char code = in_.at(at + 1);
        in_.remove(at, 2);
        if (code == 'b' || code == 'd' || code == 's' || code == 'q')
            farEndGone_ = true;
    }
}

QByteArray AtVoiceModem::takeLine()
{
    for (;;) {
        const qsizetype eol = in_.indexOf('\n');
        const qsizetype cr = in_.indexOf('\r');
        // A line ends at the first CR or LF. The empty line between the CR and LF of a pair is
        // skipped, and a line without its end stays in in_.
        const qsizetype end = eol < 0 ? cr : (cr < 0 ? eol : std::min(eol, cr));
        if (end < 0)
            return {};
        const QByteArray line = in_.left(end).trimmed();
        in_.remove(0, end + 1);
        if (!line.isEmpty())
            return line;
    }
}

bool AtVoiceModem::command(const QByteArray& line, const QByteArray& reply, QString* failure, QList<QByteArray>* before)
{
    out_ += line + '\r';
    const double start = clock_.secondsOfDay();
    // Each turn sends, reads and drains every whole line, then lets the events run once (about 20
    // ms with EventPump) before trying again.
    while (elapsedSeconds(start, clock_.secondsOfDay()) < kReplySeconds) {
        flush();
        readAvailable();
        takeShielded();
        for (QByteArray got = takeLine(); !got.isEmpty(); got = takeLine()) {
            // Lines that came after the reply in the same read stay in in_ for the next command or
            // poll.
            if (got == reply)
                return true;
            if (got == "ERROR" || got == "NO CARRIER") {
                *failure = QString::fromLatin1(line + ": " + got);
                return false;
            }
            if (before && got != line) // a modem may echo the command
                *before << got;
        }
        pump_.pumpOnce();
    }
    *failure = QString::fromLatin1(line + ": no reply");
    return false;
}

namespace {

// Whether a class list such as "0,1,2.0,8" or "(0-2,8)" holds class 8.
bool listsVoice(const QList<QByteArray>& lines)
{
    // "+FCLASS: (0-2,8)" becomes "  0-2,8 ", whose items give the ranges 0..2 and 8..8, so class 8
    // is found. A single number is a range from itself to itself.
    for (QByteArray line : lines) {
        if (line.startsWith("+FCLASS:"))
            line = line.mid(8);
        line.replace('(', ' ').replace(')', ' ');
        for (const QByteArray& item : line.split(',')) {
            const QList<QByteArray> range = item.trimmed().split('-');
            bool low = false, high = false;
            const double from = range.first().toDouble(&low);
            const double to = range.last().toDouble(&high);
            if (low && high && from <= 8 && 8 <= to)
                return true;
        }
    }
    return false;
}

} // namespace

VoiceLine::Voice AtVoiceModem::carriesVoice(QString* failure)
{
    const bool wasOpen = fd_ >= 0;
    if (!open(failure))
        return Voice::PortUnusable;
    QList<QByteArray> classes;
    const bool answered = command("AT", "OK", failure) && command("AT+FCLASS=?", "OK", failure, &classes);
    if (!wasOpen)
        close();
    if (!answered) {
        *failure = QStringLiteral("%1 does not answer as a modem (%2)").arg(port_, *failure);
        return Voice::NotCarried;
    }
    if (!listsVoice(classes)) {
        *failure = QStringLiteral("%1 offers no voice class (%2)").arg(port_, QString::fromLatin1(classes.join(' ')));
        return Voice::NotCarried;
    }
    return Voice::Carried;
}

bool AtVoiceModem::dial(const QString& number, QString* failure)
{
    // The number is checked before the port is opened, so an undialable one never reaches the
    // modem.
    const QByteArray digits = dialString(number);
    if (digits.isEmpty()) {
        *failure = QStringLiteral("the number %1 cannot be dialled").arg(number);
        return false;
    }
    if (!open(failure))
        return false;
    answered_ = false;
    farEndGone_ = false;
    // Reset, voice class 8, then sample format 1 at 8000 a second; any refusal closes the port.
    if (!command("ATZ", "OK", failure) || !command("AT+FCLASS=8", "OK", failure)
        || !command("AT+VSM=1,8000", "OK", failure)) {
        close();
        return false;
    }
    out_ += "ATDT" + digits + '\r';
    flush();
    return true;
}

VoiceLine::Event AtVoiceModem::poll()
{
    if (fd_ < 0)
        return Event::Failed;
    flush();
    readAvailable();
    takeShielded();
    // The replies that came before are told first.
    for (QByteArray line = takeLine(); !line.isEmpty(); line = takeLine()) {
        // Each call reports at most one event, and the lines after it stay in in_ for the next
        // poll; lines matching nothing are dropped. VCON counts as the answer only once, and not
        // while samples go out. While sending, OK or VCON once out_ is empty means the modem has
        // played the samples.
        if (line == "VCON" && !answered_ && !sending_) {
            answered_ = true;
            return Event::Answered;
        }
        if ((line == "OK" || line == "VCON") && sending_ && out_.isEmpty()) {
            sending_ = false;
            return Event::Played;
        }
        if (line == "BUSY" || line == "NO CARRIER" || line == "NO ANSWER" || line == "NO DIALTONE")
            return Event::Ended;
        if (line == "ERROR")
            return Event::Failed;
    }
    return farEndGone_ ? Event::Ended : Event::None;
}

void AtVoiceModem::play(const QByteArray& samples)
{
    if (fd_ < 0)
        return;
    readAvailable();
    takeShielded();
    QString failure;
    // The codes that came are taken first, so no AT+VTX goes to a far end already gone. Without
    // CONNECT, nothing is sent and sending_ stays false.
    if (farEndGone_ || !command("AT+VTX", "CONNECT", &failure))
        return;
    QByteArray shielded;
    shielded.reserve(samples.size() + samples.size() / 64 + 2);
    // A sample byte equal to DLE is doubled so the modem does not take it for a code: the samples
    // DLE, 'A' go out as DLE DLE 'A' DLE ETX.
    for (char c : samples) {
        shielded += c;
        if (c == kDle)
            shielded += kDle;
    }
    shielded += kDle;
    shielded += kEtx;
    out_ += shielded;
    sending_ = true;
    flush();
}

void AtVoiceModem::stop()
{
    if (fd_ < 0 || !sending_)
        return;
    sending_ = false;
    // Samples and their closing DLE ETX all sent: the modem is back in command mode.
    if (out_.isEmpty())
        return;
    // Otherwise what is not sent yet is dropped, and the modem drops what it holds.
    out_.clear();
    out_ += kDle;
    out_ += kCan;
    out_ += kDle;
    out_ += kEtx;
    flush();
}

void AtVoiceModem::hangUp()
{
    if (fd_ < 0)
        return;
    // Replies left from the call must not pass for the reply to the hang-up.
    readAvailable();
    in_.clear();
    QString failure;
    // Both replies are ignored: the port is closed whatever the modem answers, after class 0 has
    // returned it to data mode.
    command("ATH", "OK", &failure);
    command("AT+FCLASS=0", "OK", &failure);
    close();
}

} // namespace sentrova
