#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace settings {

// A text cut to its first `width` characters, or padded with blanks on the right to it.
QString fitText(const QString& text, int width);

// A recoding of the bytes of each text field (a file's scrambling); none: as they are.
using TextCoding = QByteArray (*)(const QByteArray& bytes);

// Builds the bytes of a fixed-layout record: texts in Windows-1252, numbers little-endian.
// The first refused field stops the record: later fields are not added.
class RecordWriter {
public:
    explicit RecordWriter(TextCoding coding = nullptr) : coding_(coding) {}

    // A text of exactly `width` bytes (fitText). False when it holds a character the code
    // page lacks: refused() gives it.
    bool text(const QString& value, int width);
    // A text of any length after its length in 16 bits. False as text(), or when it is
    // longer than 65 535 bytes (refused() is then null).
    bool countedText(const QString& value);
    void byte(quint8 value);
    void int16(qint16 value);
    void int64(qint64 value);
    void real(double value);

    bool ok() const { return ok_; }
    QChar refused() const { return refused_; }
    QByteArray& bytes() { return bytes_; }

private:
    bool append(const QString& value, bool counted);

    TextCoding coding_;
    QByteArray bytes_;
    bool ok_ = true;
    QChar refused_;
};

// Reads the fields of a fixed-layout record in order. A field the bytes end inside reads
// as what is there (a text padded with blanks, a number as 0) and marks the record short.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView bytes, TextCoding coding = nullptr) : bytes_(bytes), coding_(coding) {}

    QString text(int width);
    QString countedText();
    quint8 byte();
    qint16 int16();
    qint64 int64();
    double real();

    bool isShort() const { return short_; }
    QByteArrayView rest() const { return bytes_.sliced(position_); }

private:
    QByteArrayView take(qsizetype size);
    QString decode(QByteArrayView raw) const;

    QByteArrayView bytes_;
    TextCoding coding_;
    qsizetype position_ = 0;
    bool short_ = false;
};

} // namespace settings
