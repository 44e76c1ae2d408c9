/*
 * Formats a double or a Currency by a picture pattern. splitSections cuts the pattern at unquoted,
 * unescaped semicolons. render picks a section by zero and sign, and parseSection turns it into
 * tokens and counts: digit places, minimum digits, grouping, scale and percent. render then shifts
 * and rounds the decimal value, pads and trims its digit strings, and walks the tokens to print
 * digits, separators and literals. The detail Decimal value from decimal.h carries the number
 * between these steps.
 */
#include "platform/runtime/format_number.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/regional_number.h"

#include <cmath>
#include <vector>

namespace runtime {
namespace {

// Zero and Hash are digit places; Point is the decimal point; Comma either groups or scales;
// Literal is text printed as it stands.
enum class Kind { Zero, Hash, Point, Comma, Literal };

struct Token {
    Kind kind;
    QString text;
    bool isSlot() const { return kind == Kind::Zero || kind == Kind::Hash; }
};

struct Section {
    std::vector<Token> tokens; // digit places, the point and literals, in order
    bool grouping = false;
    int scale = 0;   // powers of 1000 to divide by
    int percent = 0; // powers of 100 to multiply by
    // minInt counts the integer places from the first '0' to the point ("#00" gives 2). minFrac is
    // the position of the last '0' after the point (".0#0#" gives 3).
    int intSlots = 0, minInt = 0, fracSlots = 0, minFrac = 0;
};

// A backslash skips the next character, so "\;" does not split, and quotes toggle splitting off.
// The result always has at least one view; an empty pattern gives one empty section.
std::vector<QStringView> splitSections(QStringView pattern)
{
    std::vector<QStringView> out;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\\')
            ++i;
        else if (!quoted && c == u';') {
            out.push_back(pattern.sliced(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.sliced(start));
    return out;
}

Section parseSection(QStringView s)
{
    std::vector<Token> raw;
    Section sec;
    bool hasPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\') {
            if (i + 1 < s.size())
                raw.push_back({Kind::Literal, QString(s[++i])});
        } else if (c == u'"') {
            // A quote with no closing quote runs to the end of the section.
            const qsizetype end = s.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            raw.push_back({Kind::Literal, s.sliced(i + 1, stop - i - 1).toString()});
            i = stop;
        } else if (c == u'0') {
            raw.push_back({Kind::Zero, {}});
        } else if (c == u'#') {
            raw.push_back({Kind::Hash, {}});
        } else if (c == u'.' && !hasPoint) {
            raw.push_back({Kind::Point, {}});
            hasPoint = true;
        } else if (c == u',') {
            raw.push_back({Kind::Comma, {}});
        } else {
            // '%' is both counted for scaling and printed as a literal.
            if (c == u'%')
                ++sec.percent;
            raw.push_back({Kind::Literal, QString(c)});
        }
    }

    // A comma with a digit place after it in the integer part groups; one without divides.
    bool inFraction = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].kind == Kind::Point)
            inFraction = true;
        if (raw[i].kind != Kind::Comma)
            continue;
        if (inFraction)
            continue; // ignored after the decimal point
        bool placeFollows = false;
        // The scan stops at the point, so "#,##" groups while "#," or "0,.0" divides by 1000.
        for (std::size_t j = i + 1; j < raw.size() && raw[j].kind != Kind::Point; ++j)
            placeFollows = placeFollows || raw[j].isSlot();
        if (placeFollows)
            sec.grouping = true;
        else
            ++sec.scale;
    }

    inFraction = false;
    int firstZero = -1; // index of the first '0' among the integer places
    for (auto& t : raw) {
        if (t.kind == Kind::Comma)
            continue;
        if (t.kind == Kind::Point)
            inFraction = true;
        if (t.isSlot()) {
            if (inFraction) {
                ++sec.fracSlots;
                if (t.kind == Kind::Zero)
                    sec.minFrac = sec.fracSlots;
            } else {
                // Example: "0##" has firstZero 0 and intSlots 3, so minInt is 3; "##0" gives 1.
                if (t.kind == Kind::Zero && firstZero < 0)
                    firstZero = sec.intSlots;
                ++sec.intSlots;
            }
        }
        sec.tokens.push_back(std::move(t));
    }
    if (firstZero >= 0)
        sec.minInt = sec.intSlots - firstZero;

    // Digits need a place: a pattern with a point but no integer place gets one before it.
    if (sec.intSlots == 0 && hasPoint) {
        for (auto it = sec.tokens.begin(); it != sec.tokens.end(); ++it)
            if (it->kind == Kind::Point) {
                sec.tokens.insert(it, {Kind::Hash, {}});
                break;
            }
        sec.intSlots = 1;
    }
    return sec;
}

QString render(detail::Decimal d, bool negative, QStringView pattern, const QLocale& locale)
{
    const auto sections = splitSections(pattern);
    std::size_t which = 0;
    // The zero section is chosen on the value before scaling and rounding, and an empty section
    // falls back to the first.
    if (d.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        which = 2;
    else if (negative && sections.size() >= 2 && !sections[1].isEmpty())
        which = 1;
    const bool printMinus = negative && which == 0;
    const Section sec = parseSection(sections[which]);

    // A '%' moves the point two places right and each scaling comma moves it three places left:
    // 0.123 with "0.0%" becomes 12.3.
    if (!d.isZero())
        d.pointPos += 2 * sec.percent - 3 * sec.scale;
    detail::roundHalfAway(d, sec.fracSlots);

    std::string intDigits = detail::integerDigits(d);
    // Pads with leading zeros up to minInt: 7 with "000" gives "007".
    if (int(intDigits.size()) < sec.minInt)
        intDigits.insert(0, std::size_t(sec.minInt) - intDigits.size(), '0');
    std::string fracDigits = detail::fractionDigits(d, sec.fracSlots);
    // Trailing zeros beyond the last '0' place are dropped: 2.5 with ".##" gives fraction digits
    // "50", then "5".
    while (int(fracDigits.size()) > sec.minFrac && fracDigits.back() == '0')
        fracDigits.pop_back();

    const QString group = locale.groupSeparator();
    const int L = int(intDigits.size());
    QString out;
    // Appends digit i, then a group separator when a positive multiple of three digits stand to
    // its right: in "1234" the separator follows the 1.
    auto emitDigit = [&](int i) {
        out += QLatin1Char(intDigits[std::size_t(i)]);
        const int fromRight = L - 1 - i;
        if (sec.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += group;
    };

    int intSlot = 0, fracSlot = 0;
    bool inFraction = false;
    for (const auto& t : sec.tokens) {
        switch (t.kind) {
        case Kind::Literal: out += t.text; break;
        case Kind::Point:
            out += locale.decimalPoint();
            inFraction = true;
            break;
        case Kind::Zero:
        case Kind::Hash:
            if (inFraction) {
                if (fracSlot < int(fracDigits.size()))
                    out += QLatin1Char(fracDigits[std::size_t(fracSlot)]);
                ++fracSlot;
            } else {
                const int fromRight = sec.intSlots - 1 - intSlot;
                // The first integer place also prints every digit the places cannot hold. With
                // 12345 and "##", it prints "123" and then "4", and the next place prints "5".
                if (intSlot == 0)
                    for (int i = 0; i < L - sec.intSlots; ++i)
                        emitDigit(i);
                // A place left of the value's digits prints nothing, so 5 with "###" gives "5".
                if (fromRight < L)
                    emitDigit(L - 1 - fromRight);
                ++intSlot;
            }
            break;
        case Kind::Comma: break;
        }
    }
    // The minus belongs only to the first section, and it is left out when rounding brought the
    // value to zero.
    if (printMinus && !d.isZero())
        out.prepend(u'-');
    return out;
}

} // namespace

QString Format(double value, QStringView pattern, const QLocale& locale)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return CStr(value, Precision::Double, locale);
    // A double is taken at 15 significant digits, so 2.345 rounds as the decimal 2.345 and not as
    // its binary value.
    return render(detail::decimalOf(value, 15), value < 0, pattern, locale);
}

QString Format(const Currency& value, QStringView pattern, const QLocale& locale)
{
    if (!value.isValid())
        return {};
    if (pattern.isEmpty())
        return value.toText(locale);
    return render(detail::decimalOf(value.raw(), 4), value.raw() < 0, pattern, locale);
}

} // namespace runtime
