#include "platform/runtime/number_text.h"

#include <charconv>
#include <limits>

namespace runtime::detail {
namespace {

// Exponent digits saturate here, so e * 10 cannot overflow a long, however many digits the text
// has.
constexpr long kExponentCap = 100000;

int digitValue(QChar c, int radix)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    // A digit at or above the radix ends the number, so "&O78" reads only the 7.
    return v < radix ? v : -1;
}

bool isDecimalDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// &H / &O digits from text[pos]; a value of four hex digits or fewer is a 16-bit integer
// (so &HFFFF is -1), up to 32 bits a 32-bit integer; a trailing '&' makes it 32-bit at once.
// Returns the position after what was read.
qsizetype readRadix(QStringView text, qsizetype pos, int radix, NumberText& n)
{
    n.isWhole = true;
    quint64 v = 0;
    while (pos < text.size()) {
        const int d = digitValue(text[pos], radix);
        if (d < 0)
            break;
        v = v * quint64(radix) + quint64(d);
        if (v > 0xFFFFFFFFull)
            n.overflow = true;
        ++pos;
    }
    bool longSuffix = false;
    if (pos < text.size() && text[pos] == u'&') {
        longSuffix = true;
        ++pos;
    }
    // Example: &HFFFF is at most 0xFFFF and becomes qint16 -1; &HFFFF& becomes 65535; &H10000
    // becomes 65536. On overflow, whole stays 0.
    if (!n.overflow)
        n.whole = (!longSuffix && v <= 0xFFFF) ? qint64(qint16(quint16(v))) : qint64(qint32(quint32(v)));
    return pos;
}

// Exponent digits from text[pos] (after the letter); reads nothing unless a digit follows
// the optional sign. Returns the position after what was read.
qsizetype readExponent(QStringView text, qsizetype pos, long& exponent)
{
    qsizetype p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-'))
        negative = text[p++] == u'-';
    // "1E" or "1E+" with no digit returns pos unchanged; readRegionalNumber treats that as a
    // failure.
    if (p >= text.size() || !isDecimalDigit(text[p]))
        return pos;
    long e = 0;
    while (p < text.size() && isDecimalDigit(text[p])) {
        e = std::min(kExponentCap, e * 10 + (text[p].unicode() - '0'));
        ++p;
    }
    exponent = negative ? -e : e;
    return p;
}

bool isExponentLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u == 'e' || u == 'E' || u == 'd' || u == 'D';
}

} // namespace

NumberText readLeadingNumber(QStringView text)
{
    QString s;
    s.reserve(text.size());
    // Blanks are removed anywhere, so "1 2" reads as 12.
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);

    NumberText n;
    qsizetype pos = 0;
    // "&" followed by any other letter, and text after the radix digits, are ignored: "&X5" reads
    // as 0.
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        if (kind == u'H' || kind == u'O')
            readRadix(s, 2, kind == u'H' ? 16 : 8, n);
        return n;
    }
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-'))
        n.negative = s[pos++] == u'-';
    while (pos < s.size() && isDecimalDigit(s[pos]))
        n.mantissa += char(s[pos++].unicode());
    n.intCount = int(n.mantissa.size());
    if (pos < s.size() && s[pos] == u'.') {
        ++pos;
        while (pos < s.size() && isDecimalDigit(s[pos]))
            n.mantissa += char(s[pos++].unicode());
    }
    // An exponent counts only after at least one digit, so "E5" and ".E5" read as 0.
    if (!n.mantissa.empty() && pos < s.size() && isExponentLetter(s[pos]))
        readExponent(s, pos + 1, n.exponent);
    return n;
}

std::optional<NumberText> readRegionalNumber(QStringView text, const QLocale& locale)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;

    NumberText n;
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        if (kind != u'H' && kind != u'O')
            return std::nullopt;
        const qsizetype end = readRadix(s, 2, kind == u'H' ? 16 : 8, n);
        // This rejects trailing text, "&H" with no digits, and "&H&".
        if (end != s.size() || end == 2 || (end == 3 && s[2] == u'&'))
            return std::nullopt;
        return n;
    }

    const QString decimal = locale.decimalPoint();
    QString group = locale.groupSeparator();
    // A no-break space as group separator: people type an ordinary blank.
    const bool groupIsSpace = group == QStringView(u"\u00A0") || group == QStringView(u"\u202F");

    qsizetype pos = 0;
    if (s[pos] == u'+' || s[pos] == u'-')
        n.negative = s[pos++] == u'-';
    bool lastWasDigit = false;
    while (pos < s.size()) {
        if (isDecimalDigit(s[pos])) {
            n.mantissa += char(s[pos++].unicode());
            lastWasDigit = true;
            continue;
        }
        // A group separator is skipped only between two digits, so a doubled or trailing separator
        // ends the loop and the text fails; "1.2.3" reads 123.
        const bool atGroup = !group.isEmpty() && s.sliced(pos).startsWith(group);
        const bool atSpaceGroup = groupIsSpace && s[pos] == u' ';
        if ((atGroup || atSpaceGroup) && lastWasDigit) {
            const qsizetype next = pos + (atGroup ? group.size() : 1);
            // The decimal test stops a group separator that starts like the decimal separator from
            // swallowing it.
            if (next < s.size() && isDecimalDigit(s[next]) && !s.sliced(pos).startsWith(decimal)) {
                pos = next;
                lastWasDigit = false;
                continue;
            }
        }
        break;
    }
    n.intCount = int(n.mantissa.size());
    // Either side of the decimal separator may be empty: ",5" is 0.5 and "5," is 5.
    if (pos < s.size() && s.sliced(pos).startsWith(decimal)) {
        pos += decimal.size();
        while (pos < s.size() && isDecimalDigit(s[pos]))
            n.mantissa += char(s[pos++].unicode());
    }
    if (n.mantissa.empty())
        return std::nullopt;
    if (pos < s.size() && isExponentLetter(s[pos])) {
        const qsizetype after = readExponent(s, pos + 1, n.exponent);
        if (after == pos + 1)
            return std::nullopt;
        pos = after;
    }
    if (pos != s.size())
        return std::nullopt;
    return n;
}

double toDouble(const NumberText& n)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (n.isWhole)
        return n.overflow ? inf : double(n.whole);

    // All zeros, including "-0", return +0.0 before the sign is applied.
    const auto first = n.mantissa.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;

    // Example: mantissa "12345", intCount 2 and exponent 3 give "12.345e3".
    std::string text = n.intCount > 0 ? n.mantissa.substr(0, std::size_t(n.intCount)) : "0";
    if (std::size_t(n.intCount) < n.mantissa.size())
        text += '.' + n.mantissa.substr(std::size_t(n.intCount));
    text += 'e' + std::to_string(n.exponent);

    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range: decide by the position of the first significant digit.
        const long magnitude = long(n.intCount) - long(first) + n.exponent;
        v = magnitude > 0 ? inf : 0.0;
    }
    return n.negative ? -v : v;
}

} // namespace runtime::detail
