/*
 * Writes bytes in the classic uuencode text form: a begin line, then one line per 45 input bytes,
 * each starting with a length character and carrying four printable characters for every three
 * bytes. A zero-length line and "end" close the output.
 */
#include "sentrova/alarm/uuencode.h"

namespace sentrova {

namespace {

// Six bits map to the printable range from space upward, but zero becomes a backtick instead of a
// space, so no line ends in blanks.
char encoded(int sixBits) { return sixBits == 0 ? '`' : char(' ' + (sixBits & 077)); }

} // namespace

QByteArray uuencode(const QByteArray& bytes, const QString& name, const QByteArray& lineEnd)
{
    constexpr qsizetype kLine = 45;
    QByteArray out;
    out.reserve(bytes.size() * 4 / 3 + bytes.size() / kLine * (2 + lineEnd.size()) + 64);
    out += "begin 644 " + name.toUtf8() + lineEnd;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype at = 0; at < bytes.size(); at += kLine) {
        const qsizetype n = std::min(kLine, bytes.size() - at);
        // The length character counts input bytes on this line, not characters: a full line gives
        // 32+45, that is 'M', and a last line of 10 bytes gives '*'.
        out += encoded(int(n));
        // Every started group of three writes four characters, so a 10-byte line carries 16
        // characters after its length.
        for (qsizetype i = 0; i < n; i += 3) {
            // A group cut short by the end is filled with zeros.
            const int a = p[at + i];
            const int b = i + 1 < n ? p[at + i + 1] : 0;
            const int c = i + 2 < n ? p[at + i + 2] : 0;
            out += encoded(a >> 2);
            out += encoded(((a << 4) & 060) | (b >> 4));
            out += encoded(((b << 2) & 074) | (c >> 6));
            out += encoded(c & 077);
        }
        out += lineEnd;
    }
    out += '`' + lineEnd + "end" + lineEnd;
    return out;
}

} // namespace sentrova
