/*
 * Holds the layer's field values and converts them between kinds and to column types. A Value
 * keeps a kind and one payload: i_ for Bool, Int, Currency (in ten-thousandths) and Date (Julian
 * day times 86400 plus seconds of the day), d_ for Double, s_ for text and b_ for bytes. The to*
 * methods convert on demand, read text with the parsers defined here, and report failure through
 * the optional ok flag. Dates become numbers counted in days from day 0 of the old count, with the
 * time as a fraction of a day. coerce fits a value to a FieldType and calls raise with
 * TypeMismatch or Overflow when it cannot.
 */
#include "platform/db/value.h"
#include "platform/db/error.h"
#include "platform/runtime/date_text.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

namespace db {

namespace {

// Because Date values keep the Julian day times this plus the seconds into that day, i_ /
// kSecondsPerDay is the day and i_ % kSecondsPerDay is the time.
constexpr qint64 kSecondsPerDay = 86400;
// The old runtime counted dates from 30 December 1899 as day 0.
const qint64 kOleEpochJulian = QDate(1899, 12, 30).toJulianDay();

// Under the default rounding mode std::nearbyint rounds half to even, so 2.5 gives 2 and 3.5 gives
// 4. NaN, infinities and values outside qint64's range give 0 and set *ok to false. On success *ok
// is left as it was, so callers set it to true first.
qint64 roundHalfEven(double v, bool* ok)
{
    if (!std::isfinite(v) || v >= 9.2233720368547748e18 || v < -9.2233720368547758e18) {
        if (ok)
            *ok = false;
        return 0;
    }
    return static_cast<qint64>(std::nearbyint(v));
}

// Reads English and Spanish yes/no words case-insensitively after trimming. Any other text that
// parses as a number is true when non-zero, so "0" is false and "0.5" is true. When neither
// reading works it returns false and leaves *out alone.
bool parseBoolWord(const QString& text, bool* out)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("sí"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("si"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("falso"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    double d = 0;
    if (parseNumber(t, &d)) {
        *out = d != 0;
        return true;
    }
    return false;
}

// The programs show dates with month names, Spanish ("01-feb-1999", "lunes, 1 de febrero
// de 1999") or English ("01-Feb-1999", "Monday, February 01, 1999"). No name means one
// month in one language and another in the other, so both are read always.
bool parseNamedDate(const QString& text, QDate* date)
{
    // A text without letters can hold no month name, so no locale is tried. Spanish is tried
    // before English, so a text that both can read takes the Spanish reading.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
        return false;
    static const QLocale languages[]
        = {QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale& language : languages) {
        if (const std::optional<QDate> d = runtime::CDate(text, language)) {
            *date = *d;
            return true;
        }
    }
    return false;
}

// Tries the storage form first, then each fixed format in order, then month names, and the first
// that reads wins. Because the day-first formats come first, 05/03 is read as the fifth day of the
// third month.
bool parseDateText(const QString& text, QDate* date, QTime* time)
{
    const QString t = text.trimmed();
    if (dateFromStorage(t, date, time))
        return true;
    static const char* const formats[] = {
        "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "d-M-yyyy", "dd/MM/yy",
        "yyyy-MM-ddTHH:mm:ss", "HH:mm:ss",         "HH:mm",
    };
    for (const char* f : formats) {
        const QString format = QString::fromLatin1(f);
        if (format.startsWith(QLatin1String("HH"))) {
            // Time-only text lands on day 0 of the old count, which toString shows as a bare time
            // again.
            const QTime tm = QTime::fromString(t, format);
            if (tm.isValid()) {
                *date = QDate(1899, 12, 30);
                *time = tm;
                return true;
            }
            continue;
        }
        QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid()) {
            QDate d = dt.date();
            // Qt reads a two-digit year into the 1900s, so years below 1930 move on a century: yy
            // of 29 gives 2029, while 30 stays 1930.
            if (format.endsWith(QLatin1String("/yy")) && d.year() < 1930)
                d = d.addYears(100);
            *date = d;
            *time = QTime(dt.time().hour(), dt.time().minute(), dt.time().second());
            return true;
        }
    }
    if (parseNamedDate(t, date)) {
        *time = QTime(0, 0);
        return true;
    }
    return false;
}

// Writes ten-thousandths as a decimal with '.' and no trailing zeros: 12345 gives "1.2345", 15000
// gives "1.5" and -20000 gives "-2". The magnitude is taken in unsigned arithmetic, so negating
// the most negative qint64 does not overflow.
QString currencyText(qint64 scaled)
{
    const bool negative = scaled < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString text = QString::number(magnitude / 10000);
    quint64 fraction = magnitude % 10000;
    if (fraction) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString doubleText(double d)
{
    // Any zero, -0.0 included, prints as "0". Other values use up to 15 significant digits, so 0.1
    // + 0.2 prints as "0.3".
    if (d == 0)
        return QStringLiteral("0");
    return QString::number(d, 'g', 15);
}

} // namespace

// Spanish display names of the column types; a value outside the enum gives an empty string.
QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return QStringLiteral("Sí/No");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Integer: return QStringLiteral("Entero");
    case FieldType::Long: return QStringLiteral("Entero largo");
    case FieldType::Currency: return QStringLiteral("Moneda");
    case FieldType::Single: return QStringLiteral("Simple");
    case FieldType::Double: return QStringLiteral("Doble");
    case FieldType::Date: return QStringLiteral("Fecha/Hora");
    case FieldType::Binary: return QStringLiteral("Binario");
    case FieldType::Text: return QStringLiteral("Texto");
    case FieldType::LongBinary: return QStringLiteral("Objeto OLE");
    case FieldType::Memo: return QStringLiteral("Memo");
    }
    return QString();
}

bool parseNumber(const QString& text, double* out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // '.' is always the decimal point; a ',' is read by the user's settings, so "1,234"
    // typed by a Spanish user is 1.234 and never 1234.
    QLocale c = QLocale::c();
    // Without this option the C locale would read "1,234" as 1234 with grouping before the user's
    // locale got to read the comma.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    double d = c.toDouble(t, &ok);
    if (!ok)
        d = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

bool parseCurrency(const QString& text, qint64* out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Exact reading of plain decimals; anything else (exponents, grouping) goes through double.
    bool negative = false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    // The user's decimal sign (',' in a Spanish locale) is accepted as well as '.', but only one
    // point may appear, so "1.2.3" leaves the exact path.
    const QChar localeDecimal = QLocale().decimalPoint().size() == 1 ? QLocale().decimalPoint()[0] : QChar('.');
    quint64 whole = 0;
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool seenPoint = false, seenDigit = false, plain = true;
    int roundDigit = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            const int v = c.unicode() - '0';
            if (!seenPoint) {
                // Stops before whole * 10000 plus a fraction could pass qint64's maximum. Such
                // texts fall to the double path below, where roundHalfEven refuses them if they
                // are out of range.
                if (whole > (quint64(std::numeric_limits<qint64>::max()) / 10000 - v) / 10) {
                    plain = false;
                    break;
                }
                whole = whole * 10 + v;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + v;
                ++fractionDigits;
            } else if (roundDigit < 0) {
                roundDigit = v;
            }
        } else if (!seenPoint && (c == QLatin1Char('.') || c == localeDecimal)) {
            seenPoint = true;
        } else {
            plain = false;
            break;
        }
    }
    if (plain && seenDigit) {
        // Pads the fraction to four digits: for "1.5" the fraction 5 becomes 5000 and scaled is
        // 15000.
        while (fractionDigits < 4) {
            fraction *= 10;
            ++fractionDigits;
        }
        qint64 scaled = qint64(whole) * 10000 + fraction;
        // For "0.00015" the fraction is 1 and roundDigit is 5, so the odd 1 becomes 2; for
        // "0.00025" the fraction 2 is even and stays. Rounding works on the magnitude, and the
        // sign is applied afterwards.
        if (roundDigit > 5 || (roundDigit == 5 && (fraction % 2)))
            ++scaled; // half to even on the fifth decimal digit (following digits ignored)
        *out = negative ? -scaled : scaled;
        return true;
    }
    // Exponents such as "1e3" and other texts that are not plain decimals are read as doubles,
    // scaled, and rounded half to even. A lone sign fails here because it has no digit.
    double d = 0;
    if (!parseNumber(text, &d))
        return false;
    bool ok = true;
    const qint64 scaled = roundHalfEven(d * 10000.0, &ok);
    if (!ok)
        return false;
    *out = scaled;
    return true;
}

// Gives yyyy-MM-dd, followed by " HH:mm:ss" unless the time is invalid or exactly midnight, so a
// date alone and a date at midnight store the same 10 characters. An invalid date gives an empty
// string.
QString dateToStorage(QDate date, QTime time)
{
    if (!date.isValid())
        return QString();
    const int year = date.year();
    if (year < 1 || year > 9999) { // outside the four digits of the usual form
        char buf[48];
        if (!time.isValid() || (time.hour() == 0 && time.minute() == 0 && time.second() == 0))
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, date.month(), date.day());
        else
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, date.month(), date.day(), time.hour(),
                          time.minute(), time.second());
        return QString::fromLatin1(buf);
    }
    // Written digit by digit: this runs for every date bound to a statement.
    QChar buf[19];
    // Writes the last `digits` decimal digits of value from right to left, filling with zeros:
    // put(5, 3, 2) writes '0' at 5 and '3' at 6.
    const auto put = [&buf](int at, int value, int digits) {
        for (int k = at + digits - 1; k >= at; --k, value /= 10)
            buf[k] = QChar(u'0' + value % 10);
    };
    put(0, year, 4);
    buf[4] = buf[7] = QChar(u'-');
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    if (!time.isValid() || (time.hour() == 0 && time.minute() == 0 && time.second() == 0))
        return QString(buf, 10);
    buf[10] = QChar(u' ');
    put(11, time.hour(), 2);
    buf[13] = buf[16] = QChar(u':');
    put(14, time.minute(), 2);
    put(17, time.second(), 2);
    return QString(buf, 19);
}

namespace {

// Reads the forms dateToStorage writes for years 1 to 9999: 10 characters for a date, or 19 with '
// ' or 'T' followed by HH:mm:ss. Being a template, it reads both UTF-16 views and Latin-1 bytes
// without converting them.
template <typename Text>
bool parseStoredDate(Text t, QDate* date, QTime* time)
{
    auto digits = [&](int from, int count, int* out) {
        int v = 0;
        for (int k = from; k < from + count; ++k) {
            const char16_t c = QChar(t[k]).unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    if (t.size() != 10 && t.size() != 19)
        return false;
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (!digits(0, 4, &y) || t[4] != QLatin1Char('-') || !digits(5, 2, &m) || t[7] != QLatin1Char('-')
        || !digits(8, 2, &d))
        return false;
    if (t.size() == 19) {
        if ((t[10] != QLatin1Char(' ') && t[10] != QLatin1Char('T')) || !digits(11, 2, &hh) || t[13] != QLatin1Char(':')
            || !digits(14, 2, &mm) || t[16] != QLatin1Char(':') || !digits(17, 2, &ss))
            return false;
    }
    // The digit checks alone would pass month 13 or hour 24; QDate and QTime validity turns those
    // down, and *date and *time stay untouched on any failure.
    const QDate dd(y, m, d);
    const QTime tt(hh, mm, ss);
    if (!dd.isValid() || !tt.isValid())
        return false;
    *date = dd;
    *time = tt;
    return true;
}

} // namespace

bool dateFromStorage(QStringView t, QDate* date, QTime* time) { return parseStoredDate(t, date, time); }

bool dateFromStorage(QLatin1StringView t, QDate* date, QTime* time) { return parseStoredDate(t, date, time); }

Value Value::fromCurrencyScaled(qint64 tenThousandths)
{
    Value v;
    v.kind_ = Currency;
    v.i_ = tenThousandths;
    return v;
}

// An invalid date gives the default Value. Milliseconds are dropped and an invalid time counts as
// midnight, so i_ is the Julian day times 86400 plus whole seconds.
Value Value::fromDateTime(QDate date, QTime time)
{
    Value v;
    if (!date.isValid())
        return v;
    v.kind_ = Date;
    const int secs = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
    v.i_ = date.toJulianDay() * kSecondsPerDay + secs;
    return v;
}

// Numbers are true when non-zero. A Date is false only at midnight of day 0 of the old count,
// where its number is 0. Null gives false with *ok true, while unreadable text and bytes give
// false with *ok false.
bool Value::toBool(bool* ok) const
{
    if (ok)
        *ok = true;
    switch (kind_) {
    case Null: return false;
    case Bool:
    case Int:
    case Currency: return i_ != 0;
    case Double: return d_ != 0;
    case Text: {
        bool b = false;
        if (parseBoolWord(s_, &b))
            return b;
        break;
    }
    case Date: return i_ != kOleEpochJulian * kSecondsPerDay;
    case Binary: break;
    }
    if (ok)
        *ok = false;
    return false;
}

qint64 Value::toInt64(bool* ok) const
{
    if (ok)
        *ok = true;
    switch (kind_) {
    case Null: return 0;
    case Bool:
    case Int: return i_;
    case Double: return roundHalfEven(d_, ok);
    case Currency: {
        // Rounds ten-thousandths half to even after C++'s truncating division: 25000 gives 2,
        // 35000 gives 4, -35000 (q -3, r -5000) gives -4, and -25000 stays -2.
        qint64 q = i_ / 10000, r = i_ % 10000;
        if (r > 5000 || (r == 5000 && (q % 2)))
            ++q;
        else if (r < -5000 || (r == -5000 && (q % 2)))
            --q;
        return q;
    }
    case Text: {
        double d = 0;
        if (parseNumber(s_, &d))
            return roundHalfEven(d, ok);
        break;
    }
    case Date: return i_ / kSecondsPerDay - kOleEpochJulian;
    case Binary: break;
    }
    if (ok)
        *ok = false;
    return 0;
}

int Value::toInt(bool* ok) const
{
    bool good = true;
    const qint64 v = toInt64(&good);
    if (good && (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))
        good = false;
    if (ok)
        *ok = good;
    return good ? int(v) : 0;
}

double Value::toDouble(bool* ok) const
{
    if (ok)
        *ok = true;
    switch (kind_) {
    case Null: return 0;
    case Bool:
    case Int: return double(i_);
    case Double: return d_;
    case Currency: return double(i_) / 10000.0;
    case Text: {
        double d = 0;
        if (parseNumber(s_, &d))
            return d;
        break;
    }
    case Date: {
        // Days plus the time as a fraction of a day. Before day 0 the fraction is subtracted, so
        // day -1 at 06:00 is -1.25, while day 2 at noon is 2.5.
        const qint64 days = i_ / kSecondsPerDay - kOleEpochJulian;
        const double frac = double(i_ % kSecondsPerDay) / double(kSecondsPerDay);
        return double(days) + (days < 0 ? -frac : frac);
    }
    case Binary: break;
    }
    if (ok)
        *ok = false;
    return 0;
}

qint64 Value::toCurrencyScaled(bool* ok) const
{
    if (ok)
        *ok = true;
    switch (kind_) {
    case Null: return 0;
    case Bool:
    case Int:
        // Checked before multiplying, because i_ * 10000 would overflow qint64 outside these
        // bounds.
        if (i_ > std::numeric_limits<qint64>::max() / 10000 || i_ < std::numeric_limits<qint64>::min() / 10000)
            break;
        return i_ * 10000;
    case Currency: return i_;
    case Double: return roundHalfEven(d_ * 10000.0, ok);
    case Text: {
        qint64 v = 0;
        if (parseCurrency(s_, &v))
            return v;
        break;
    }
    // A Date goes through its day number: day 1 at noon is 1.5, which gives 15000.
    case Date: return roundHalfEven(toDouble() * 10000.0, ok);
    case Binary: break;
    }
    if (ok)
        *ok = false;
    return 0;
}

QString Value::toString() const
{
    switch (kind_) {
    case Null: return QString();
    case Bool: return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case Int: return QString::number(i_);
    case Double: return doubleText(d_);
    case Currency: return currencyText(i_);
    case Text: return s_;
    case Date: {
        const QDate d = toDate();
        const QTime t = toTime();
        // A Date on day 0 of the old count that has a time shows only the time; one at midnight
        // shows only the date, as dd/MM/yyyy.
        const bool midnight = t == QTime(0, 0);
        if (d == QDate(1899, 12, 30) && !midnight)
            return t.toString(QStringLiteral("HH:mm:ss"));
        QString text = d.toString(QStringLiteral("dd/MM/yyyy"));
        if (!midnight)
            text += QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
        return text;
    }
    case Binary: return QString::fromUtf8(b_);
    }
    return QString();
}

// Numbers count days from day 0 of the old count, taking the whole part by floor, so 2.75 is day
// 2. Magnitudes over 3e6 days fail. Null gives an invalid date with *ok true; Bool and Binary give
// *ok false.
QDate Value::toDate(bool* ok) const
{
    QDate d;
    QTime t;
    bool good = true;
    switch (kind_) {
    case Date: d = QDate::fromJulianDay(i_ / kSecondsPerDay); break;
    case Text: good = parseDateText(s_, &d, &t); break;
    case Int:
    case Double:
    case Currency: {
        const double v = toDouble();
        if (std::fabs(v) > 3e6) {
            good = false;
            break;
        }
        d = QDate::fromJulianDay(kOleEpochJulian + qint64(std::floor(v)));
        break;
    }
    default: good = kind_ == Null; break;
    }
    if (ok)
        *ok = good && (d.isValid() || kind_ == Null);
    return d;
}

QTime Value::toTime() const
{
    if (kind_ == Date)
        return QTime(0, 0).addSecs(int(i_ % kSecondsPerDay));
    if (kind_ == Text) {
        QDate d;
        QTime t;
        if (parseDateText(s_, &d, &t))
            return t;
        return QTime();
    }
    if (kind_ == Double || kind_ == Int || kind_ == Currency) {
        const double v = toDouble();
        // Only the magnitude of the fractional part counts, as seconds of the day rounded to the
        // nearest, so 2.25 gives 06:00. The modulo turns a fraction that rounds up to 86400
        // seconds into midnight.
        const double frac = std::fabs(v - std::trunc(v));
        return QTime(0, 0).addSecs(int(std::lround(frac * kSecondsPerDay)) % int(kSecondsPerDay));
    }
    return QTime();
}

// Built in UTC, so the stored clock time is not shifted by any time zone. *ok comes from toDate,
// and a date with no readable time is placed at midnight.
QDateTime Value::toDateTime(bool* ok) const
{
    bool good = true;
    const QDate d = toDate(&good);
    if (ok)
        *ok = good;
    if (!d.isValid())
        return QDateTime();
    QTime t = toTime();
    if (!t.isValid())
        t = QTime(0, 0);
    return QDateTime(d, t, Qt::UTC);
}

QByteArray Value::toBytes() const
{
    if (kind_ == Binary)
        return b_;
    return toString().toUtf8();
}

// Values of different kinds never compare equal, so Int 1 and Double 1.0 differ.
bool Value::operator==(const Value& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Null: return true;
    case Bool:
    case Int:
    case Currency:
    case Date: return i_ == other.i_;
    case Double: return d_ == other.d_;
    case Text: return s_ == other.s_;
    case Binary: return b_ == other.b_;
    }
    return false;
}

// Null passes through for every type. Integer types accept text only when it parses as a number
// ("abc" gives TypeMismatch), round half to even, and then check the column's range, so 300 into
// Byte or 40000 into Integer gives Overflow.
Value coerce(const Value& value, FieldType type, const QString& field)
{
    if (value.isNull())
        return value;
    const QString where = field.isEmpty() ? QString() : field;
    bool ok = true;
    switch (type) {
    case FieldType::Boolean: {
        const bool b = value.toBool(&ok);
        if (!ok || value.kind() == Value::Date || value.kind() == Value::Binary)
            raise(TypeMismatch, where);
        return Value(b);
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        if (value.kind() == Value::Binary)
            raise(TypeMismatch, where);
        if (value.kind() == Value::Text) {
            double d = 0;
            if (!parseNumber(value.toString(), &d))
                raise(TypeMismatch, where);
        }
        // Kinds that reach this point are numbers, dates, or text that parsed, so a failure comes
        // from roundHalfEven and is reported as Overflow.
        const qint64 v = value.toInt64(&ok);
        if (!ok)
            raise(Overflow, where);
        const qint64 lo = type == FieldType::Byte ? 0
            : type == FieldType::Integer          ? -32768
                                                  : std::numeric_limits<qint32>::min();
        const qint64 hi = type == FieldType::Byte ? 255
            : type == FieldType::Integer          ? 32767
                                                  : std::numeric_limits<qint32>::max();
        if (v < lo || v > hi)
            raise(Overflow, where);
        return Value(v);
    }
    case FieldType::Currency: {
        if (value.kind() == Value::Binary)
            raise(TypeMismatch, where);
        const qint64 v = value.toCurrencyScaled(&ok);
        // Unreadable text is a TypeMismatch; for other kinds a failure means the amount did not
        // fit qint64 in ten-thousandths.
        if (!ok)
            raise(value.kind() == Value::Text ? TypeMismatch : Overflow, where);
        return Value::fromCurrencyScaled(v);
    }
    case FieldType::Single:
    case FieldType::Double: {
        if (value.kind() == Value::Binary)
            raise(TypeMismatch, where);
        const double d = value.toDouble(&ok);
        if (!ok)
            raise(TypeMismatch, where);
        // Single columns reject magnitudes beyond float's maximum and keep the value rounded to
        // float precision, stored as a double.
        if (type == FieldType::Single) {
            if (std::fabs(d) > double(std::numeric_limits<float>::max()))
                raise(Overflow, where);
            return Value(double(float(d)));
        }
        return Value(d);
    }
    case FieldType::Date: {
        if (value.kind() == Value::Date)
            return value;
        // Numbers are read as days with the fraction as the time, and text is read through
        // parseDateText.
        if (value.kind() == Value::Binary || value.kind() == Value::Bool)
            raise(TypeMismatch, where);
        const QDate d = value.toDate(&ok);
        if (!ok || !d.isValid())
            raise(TypeMismatch, where);
        return Value::fromDateTime(d, value.toTime());
    }
    case FieldType::Text:
    case FieldType::Memo:
        if (value.kind() == Value::Text)
            return value;
        // Every other kind takes its toString form, so Currency 15000 becomes "1.5" and Bool
        // becomes "True".
        return Value(value.toString());
    case FieldType::Binary:
    case FieldType::LongBinary: return Value(value.toBytes());
    }
    return value;
}

} // namespace db
