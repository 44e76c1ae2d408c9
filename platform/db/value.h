#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstring>
#include <new>
#include <vector>

namespace db {

// Field types, numbered as the old engine numbered them (10 is text, 12 memo, ...).
enum class FieldType : int {
    Boolean = 1,  // yes/no: stored -1 (True) or 0
    Byte = 2,     // 0..255
    Integer = 3,  // 16-bit
    Long = 4,     // 32-bit; an AutoNumber is a Long
    Currency = 5, // exact, four decimals: stored as a 64-bit count of ten-thousandths
    Single = 6,
    Double = 7,
    Date = 8, // stored as ISO text, see dateToStorage()
    Binary = 9,
    Text = 10, // with a declared size in characters (0 = no limit)
    LongBinary = 11,
    Memo = 12,
};

QString fieldTypeName(FieldType type);

// The value of a field: Null or one typed value. Yes/no values read back as Bool and
// convert to the numbers -1 and 0; Currency is exact (a 64-bit count of ten-thousandths).
class Value {
public:
    enum Kind { Null, Bool, Int, Double, Currency, Text, Date, Binary };

    Value() noexcept {}
    Value(bool v) : kind_(Bool), i_(v ? -1 : 0) {}
    Value(int v) : kind_(Int), i_(v) {}
    Value(long v) : kind_(Int), i_(v) {}
    Value(long long v) : kind_(Int), i_(v) {}
    Value(unsigned v) : kind_(Int), i_(v) {}
    Value(double v) : kind_(Double), d_(v) {}
    Value(const QString& v) : kind_(Text), s_(v) {}
    Value(QString&& v) noexcept : kind_(Text), s_(std::move(v)) {}
    Value(const char* v) : kind_(Text), s_(QString::fromUtf8(v)) {}
    Value(QLatin1StringView v) : kind_(Text), s_(v) {}
    Value(QDate date) { *this = fromDateTime(date, QTime(0, 0)); }
    Value(const QDateTime& dt) { *this = fromDateTime(dt.date(), dt.time()); }
    Value(const QByteArray& bytes) : kind_(Binary), b_(bytes) {}
    Value(QByteArray&& bytes) noexcept : kind_(Binary), b_(std::move(bytes)) {}

    // Rows are held as values, field by field: a value is small, and only text and binary
    // values hold data of their own.
    Value(const Value& other) noexcept : kind_(other.kind_)
    {
        std::memcpy(&i_, &other.i_, sizeof i_);
        if (kind_ == Text)
            new (&s_) QString(other.s_);
        else if (kind_ == Binary)
            new (&b_) QByteArray(other.b_);
    }
    Value(Value&& other) noexcept : kind_(other.kind_)
    {
        std::memcpy(&i_, &other.i_, sizeof i_);
        if (kind_ == Text)
            new (&s_) QString(std::move(other.s_));
        else if (kind_ == Binary)
            new (&b_) QByteArray(std::move(other.b_));
    }
    Value& operator=(const Value& other) noexcept
    {
        if (this != &other) {
            this->~Value();
            new (this) Value(other);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other) {
            this->~Value();
            new (this) Value(std::move(other));
        }
        return *this;
    }
    ~Value()
    {
        if (kind_ == Text)
            s_.~QString();
        else if (kind_ == Binary)
            b_.~QByteArray();
    }

    static Value null() { return Value(); }
    // A Currency amount from its count of ten-thousandths (12.5 is 125000).
    static Value fromCurrencyScaled(qint64 tenThousandths);
    // A date with a time of day, to the second; an invalid date gives Null.
    static Value fromDateTime(QDate date, QTime time);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Null; }
    bool isNumeric() const { return kind_ == Bool || kind_ == Int || kind_ == Double || kind_ == Currency; }

    // Conversions as the old runtime made them; Null gives False, 0, empty text, invalid date.
    // Conversions that cannot be made give 0 (or an invalid date) and set *ok to false.
    bool toBool(bool* ok = nullptr) const;
    qint64 toInt64(bool* ok = nullptr) const; // rounds half to even
    int toInt(bool* ok = nullptr) const;      // as toInt64, false *ok beyond 32 bits
    double toDouble(bool* ok = nullptr) const;
    qint64 toCurrencyScaled(bool* ok = nullptr) const; // ten-thousandths, exact from text and Currency
    QString toString() const;                          // numbers with '.', dates dd/MM/yyyy[ HH:mm:ss], True/False
    QDate toDate(bool* ok = nullptr) const;
    QTime toTime() const;
    QDateTime toDateTime(bool* ok
                         = nullptr) const; // the date and time as stored, marked Qt::UTC so no zone shifts them
    QByteArray toBytes() const;

    // Same kind and same value (Null equals Null; Int 1 does not equal Double 1.0).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Kind kind_ = Null;
    union {
        qint64 i_ = 0; // Bool (-1/0), Int, Currency (scaled), Date (seconds since 0001-01-01)
        double d_;
    };
    union {
        QString s_;    // Text
        QByteArray b_; // Binary
    };
};

using ValueList = std::vector<Value>;

// Converts a value to what a field of the type holds (Bool, Int, Double, Currency, Text,
// Date or Binary); Null stays Null. Throws Error TypeMismatch when the value cannot be
// read as that type and Overflow when it does not fit; `field` names the field in the message.
Value coerce(const Value& value, FieldType type, const QString& field = {});

// Dates are stored as text in one canonical form for every program: "yyyy-MM-dd" when the
// time is midnight, else "yyyy-MM-dd HH:mm:ss". Text order is date order and equal dates
// have equal text. Both forms are what SQLite's date functions read.
QString dateToStorage(QDate date, QTime time);
bool dateFromStorage(QStringView text, QDate* date, QTime* time);
bool dateFromStorage(QLatin1StringView text, QDate* date, QTime* time); // as SQLite gives it

// Reads a decimal number written with '.' or with the user's decimal separator.
bool parseNumber(const QString& text, double* out);
// Reads a decimal amount exactly into ten-thousandths ('.' or the user's separator).
bool parseCurrency(const QString& text, qint64* out);

} // namespace db
