/*
 * Converts between Windows-1252 bytes and UTF-16 text. Bytes below 0x80 and from 0xA0 up equal
 * their code points, and the 32 bytes in between go through one table that is read both ways.
 * Encoding stops at the first character that has no byte.
 */
#include "platform/runtime/cp1252.h"

#include <array>

namespace runtime {
namespace {

// Unicode code points of bytes 0x80..0x9F; the unassigned ones keep their C1 value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> encodeOne(char16_t u)
{
    // In these ranges the byte and the code point are equal, so no table lookup is needed.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    // Linear search over the 32 entries; the index found gives the byte.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

QString fromCp1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Every byte value has a code point, so decoding has no failing case.
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return out;
}

std::optional<QByteArray> toCp1252(const QString& text, QChar* firstBad)
{
    QByteArray out;
    out.reserve(text.size());
    // QString yields UTF-16 units, so a character outside the basic plane comes as two surrogates;
    // neither encodes, so the text is refused.
    for (QChar ch : text) {
        const auto b = encodeOne(ch.unicode());
        if (!b) {
            if (firstBad)
                *firstBad = ch;
            return std::nullopt;
        }
        out.append(*b);
    }
    return out;
}

// Builds the full encoding and then discards it.
bool fitsCp1252(const QString& text) { return toCp1252(text).has_value(); }

} // namespace runtime
