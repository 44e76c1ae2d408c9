#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>
#include <compare>
#include <limits>
#include <optional>

// Money as the old runtime's Currency: a signed 64-bit count of ten-thousandths
// (-922337203685477.5808 to 922337203685477.5807), so sums of amounts are exact.
//
//   auto price = runtime::Currency::fromText(box->text());      // regional text, exact
//   if (!price) { /* not a number, or out of range */ }
//   runtime::Currency total = *price * quantity + carriage;
//   if (!total.isValid()) { /* the arithmetic overflowed */ }
//   runtime::Format(total, u"#,###,###.##");                     // see format_number.h
//
// Conversions that can fail answer std::optional. Arithmetic that overflows (or divides by
// zero) gives no amount (Currency::none()) instead of wrapping round; no amount stays so
// through further arithmetic, and tests as isValid() == false.
namespace runtime {

class Currency {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default; // 0
    static constexpr Currency fromRaw(qint64 tenThousandths)
    {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    // Rounded to four decimals, an exact half to the even neighbour (as the old runtime
    // converted a Double); nullopt for NaN, infinities and values out of range.
    static std::optional<Currency> fromDouble(double value);
    // Text read as CDbl reads it (regional separators, exponent, &H), converted exactly
    // with the same rounding; nullopt when it is not a number or out of range.
    static std::optional<Currency> fromText(QStringView text, const QLocale& locale = QLocale());
    // The same with '.' as decimal point and no grouping: the form toInvariantText writes.
    static std::optional<Currency> fromInvariantText(QStringView text);

    // No amount: what failed arithmetic gives, and what a caller gives for an amount it
    // cannot make.
    static constexpr Currency none()
    {
        Currency c;
        c.invalid_ = true;
        return c;
    }

    static constexpr Currency max() { return fromRaw(std::numeric_limits<qint64>::max()); }
    static constexpr Currency min() { return fromRaw(std::numeric_limits<qint64>::min()); }

    constexpr qint64 raw() const { return raw_; }
    constexpr bool isValid() const { return !invalid_; }
    double toDouble() const; // NaN when invalid
    // The default text in the regional settings: "1234,5", "-0,0001", "0"; no grouping, no
    // trailing zeros. Empty when invalid.
    QString toText(const QLocale& locale = QLocale()) const;
    // "1234.5": '.' as decimal point, for files and settings.
    QString toInvariantText() const;

    Currency operator-() const;
    Currency& operator+=(const Currency& other);
    Currency& operator-=(const Currency& other);
    friend Currency operator+(Currency a, const Currency& b) { return a += b; }
    friend Currency operator-(Currency a, const Currency& b) { return a -= b; }
    // Exact product rounded to four decimals, halves to even.
    friend Currency operator*(const Currency& a, const Currency& b) { return product(a, b, 1); }
    // a x b / divisor (divisor > 0) computed exactly and rounded once to four decimals,
    // halves to even: product(amount, rate, 100) is rate % of amount. None on overflow.
    static Currency product(const Currency& a, const Currency& b, qint64 divisor);
    // By a Double, as the old runtime did: the product in double precision, then converted
    // back with fromDouble's rounding. Whole numbers convert to double here.
    friend Currency operator*(const Currency& a, double b);
    friend Currency operator*(double a, const Currency& b) { return b * a; }
    friend Currency operator/(const Currency& a, double b);

    // Comparisons order by value; an invalid amount sorts after every valid one.
    friend constexpr bool operator==(const Currency&, const Currency&) = default;
    friend constexpr std::strong_ordering operator<=>(const Currency&, const Currency&) = default;

private:
    bool invalid_ = false; // first, so that invalid amounts sort last
    qint64 raw_ = 0;
};

} // namespace runtime
