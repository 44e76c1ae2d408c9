/*
 * Packs and unpacks fixed-layout records. RecordWriter appends Windows-1252 texts, optionally
 * recoded by a TextCoding, together with little-endian integers and doubles, to one byte array,
 * and stops taking texts after the first one that cannot be encoded. RecordReader takes the same
 * fields in the same order from a byte view. Past the end it yields blanks or zero and sets a
 * sticky short flag instead of failing.
 */
#include "platform/settings/record_fields.h"

#include "platform/runtime/cp1252.h"

#include <QtEndian>
#include <cstring>

namespace settings {

QString fitText(const QString& text, int width)
{
    // Width counts UTF-16 units, which match Windows-1252 bytes one for one for any text the code
    // page can hold.
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

bool RecordWriter::append(const QString& value, bool counted)
{
    if (!ok_)
        return false;
    std::optional<QByteArray> encoded = runtime::toCp1252(value, &refused_);
    if (!encoded || (counted && encoded->size() > 0xFFFF)) {
        ok_ = false;
        return false;
    }
    // The stored length is the byte count before coding_, and the reader takes that many bytes
    // before decoding, so a round trip needs a coding that keeps the length.
    if (counted)
        int16(qint16(quint16(encoded->size())));
    bytes_ += coding_ ? coding_(*encoded) : *encoded;
    return true;
}

bool RecordWriter::text(const QString& value, int width) { return append(fitText(value, width), false); }

bool RecordWriter::countedText(const QString& value) { return append(value, true); }

void RecordWriter::byte(quint8 value) { bytes_.append(char(value)); }

void RecordWriter::int16(qint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    bytes_.append(b, 2);
}

void RecordWriter::int64(qint64 value)
{
    char b[8];
    qToLittleEndian(value, b);
    bytes_.append(b, 8);
}

void RecordWriter::real(double value)
{
    qint64 bits;
    // Stores the double's bit pattern as a 64-bit integer, so the record holds its IEEE bits
    // little-endian.
    std::memcpy(&bits, &value, 8);
    int64(bits);
}

QByteArrayView RecordReader::take(qsizetype size)
{
    // Past the end available is 0, so position_ never moves beyond the end of the bytes.
    const qsizetype available = std::min(size, bytes_.size() - position_);
    if (available < size)
        short_ = true;
    const QByteArrayView part = bytes_.sliced(position_, available);
    position_ += available;
    return part;
}

QString RecordReader::decode(QByteArrayView raw) const
{
    return runtime::fromCp1252(coding_ ? QByteArrayView(coding_(raw.toByteArray())) : raw);
}

QString RecordReader::text(int width) { return fitText(decode(take(width)), width); }

QString RecordReader::countedText()
{
    const quint16 size = quint16(int16());
    // short_ is sticky, so once any earlier field ran out, every counted text reads as empty.
    return short_ ? QString() : decode(take(size));
}

quint8 RecordReader::byte()
{
    const QByteArrayView b = take(1);
    return b.size() == 1 ? quint8(b[0]) : 0;
}

qint16 RecordReader::int16()
{
    const QByteArrayView b = take(2);
    return b.size() == 2 ? qFromLittleEndian<qint16>(b.data()) : 0;
}

qint64 RecordReader::int64()
{
    const QByteArrayView b = take(8);
    return b.size() == 8 ? qFromLittleEndian<qint64>(b.data()) : 0;
}

double RecordReader::real()
{
    const qint64 bits = int64();
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

} // namespace settings
