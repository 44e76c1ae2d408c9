/*
 * Implements the Spanish order and LIKE matching over both QString and raw UTF-8. computeKey maps
 * each code point to a primary and a secondary, and keyOf caches those keys. Comparison, sort keys
 * and matching all read text through a reader that yields code points, so the UTF-16 functions and
 * the UTF-8 ones in detail run the same templates and agree. Patterns are compiled to tokens
 * first, then matched against the decoded text.
 */
#include "platform/db/collation.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace db {

namespace {

// A character's place in the order: primary (base letter or symbol) and secondary (accent).
// Letters lie above every code point, so symbols and digits sort before them.
struct Key {
    quint32 primary;
    quint32 secondary;
    bool operator==(const Key& o) const { return primary == o.primary && secondary == o.secondary; }
};

// This is above the last code point, 0x10FFFF, so a primary taken straight from a code point sorts
// before every letter; kOtherLetterBase puts the letters of other scripts after z.
constexpr quint32 kLetterBase = 0x200000;
constexpr quint32 kOtherLetterBase = 0x300000;

// Letters are 4 apart to leave room after each one: 'n' is 0x200034 and 'o' is 0x200038, so kEnye,
// 0x200036, sorts between them.
constexpr quint32 letterPrimary(char c) { return kLetterBase + quint32(c - 'a') * 4; }
constexpr quint32 kEnye = letterPrimary('n') + 2;

Key computeKey(char32_t cp)
{
    if (cp < 128) {
        if (cp >= 'a' && cp <= 'z')
            return {letterPrimary(char(cp)), 0};
        if (cp >= 'A' && cp <= 'Z')
            return {letterPrimary(char(cp - 'A' + 'a')), 0};
        return {quint32(cp), 0};
    }
    // Letters placed by hand: Æ sorts just after a, Þ after z, and ñ as its own letter. Ø, ß and Ð
    // tie with o, s and d, and differ from them only by a secondary of 0x10000 plus the code
    // point.
    switch (cp) {
    case 0xD1:
    case 0xF1: return {kEnye, 0}; // Ñ ñ
    case 0xC6:
    case 0xE6: return {letterPrimary('a') + 1, 0}; // Æ æ
    case 0xD8:
    case 0xF8: return {letterPrimary('o'), 0x10000 + 0xF8}; // Ø ø
    case 0xDF: return {letterPrimary('s'), 0x10000 + 0xDF}; // ß
    case 0xD0:
    case 0xF0: return {letterPrimary('d'), 0x10000 + 0xF0}; // Ð ð
    case 0xDE:
    case 0xFE: return {letterPrimary('z') + 1, 0}; // Þ þ
    default: break;
    }
    if (cp > 0x10FFFF)
        return {quint32(0x10FFFF), 0};
    if (cp > 0xFFFF) {
        const bool letter = QChar::isLetter(cp);
        return {letter ? kOtherLetterBase + QChar::toCaseFolded(cp) : quint32(cp), 0};
    }
    // A BMP character whose canonical or compatibility decomposition starts with an ASCII letter
    // sorts as that letter, with the following mark as its secondary: á decomposes to a and
    // U+0301, which gives {letterPrimary('a'), 0x301}.
    const QChar ch{char16_t(cp)};
    const QString decomposed = ch.decomposition();
    if (!decomposed.isEmpty()
        && (ch.decompositionTag() == QChar::Canonical || ch.decompositionTag() == QChar::Compat)) {
        const QChar base = decomposed.at(0);
        if (base.unicode() < 128 && base.isLetter()) {
            const quint32 mark = decomposed.size() > 1 ? decomposed.at(1).unicode() : 0x10000u + quint32(cp);
            if (base.unicode() == 'n' || base.unicode() == 'N') {
                if (mark == 0x303)
                    return {kEnye, 0};
            }
            const char lower = char(base.toLower().unicode());
            return {letterPrimary(lower), mark ? mark : 0x10000u + quint32(cp)};
        }
    }
    // Other letters are case-folded above kOtherLetterBase; anything else keeps its code point.
    if (ch.isLetter())
        return {kOtherLetterBase + QChar::toCaseFolded(char32_t(cp)), 0};
    return {quint32(cp), 0};
}

// low is filled once at construction and only read afterwards, so it needs no lock. Keys of higher
// code points are computed on first use and kept in high, under the mutex.
struct KeyTables {
    std::array<Key, 0x250> low;
    std::mutex mutex;
    std::unordered_map<char32_t, Key> high;
    KeyTables()
    {
        for (char32_t cp = 0; cp < low.size(); ++cp)
            low[cp] = computeKey(cp);
    }
};

KeyTables& tables()
{
    static KeyTables t;
    return t;
}

inline Key keyOf(char32_t cp)
{
    static KeyTables& t = tables();
    if (cp < t.low.size())
        return t.low[cp];
    std::lock_guard lock(t.mutex);
    auto it = t.high.find(cp);
    if (it != t.high.end())
        return it->second;
    const Key k = computeKey(cp);
    t.high.emplace(cp, k);
    return k;
}

// Reads one code point of UTF-8; bytes that do not form one are taken as Latin-1.
inline char32_t nextUtf8(const unsigned char* s, int n, int& i)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte gives the length. A stray continuation byte, or a sequence cut off by the end
    // or by a byte not of the form 10xxxxxx, consumes only the lead byte, which is read as
    // Latin-1: a lone 0xE9 before ASCII reads as U+00E9.
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || i + len > n) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = s[i + k];
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

struct Utf8Reader {
    const unsigned char* s;
    int n;
    int i = 0;
    bool atEnd() const { return i >= n; }
    char32_t next() { return nextUtf8(s, n, i); }
};

struct Utf16Reader {
    QStringView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    char32_t next()
    {
        const QChar c = s[i++];
        if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
            return QChar::surrogateToUcs4(c, s[i++]);
        return c.unicode();
    }
};

// The first differing primary decides at once. The first differing secondary is kept and counts
// only when all primaries match and both texts end together; otherwise the longer text sorts
// after. "Garcia" against "García" gives -1, from i's secondary 0 against í's 0x301; "García"
// against "Garcib" is decided by a before b.
template <typename Reader>
int compareWith(Reader a, Reader b)
{
    int secondary = 0;
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t ca = a.next();
        const char32_t cb = b.next();
        if (ca == cb)
            continue;
        const Key ka = keyOf(ca);
        const Key kb = keyOf(cb);
        if (ka.primary != kb.primary)
            return ka.primary < kb.primary ? -1 : 1;
        if (secondary == 0 && ka.secondary != kb.secondary)
            secondary = ka.secondary < kb.secondary ? -1 : 1;
    }
    if (!a.atEnd())
        return 1;
    if (!b.atEnd())
        return -1;
    return secondary;
}

// The sort key: the primaries, then (when any accent counts) a 0 byte and the secondaries
// with the trailing zeros left off. Each is written in an order-keeping code whose first
// byte tells its length and is never 0, so that memcmp on keys follows compareWith: primaries
// first, a shorter run of them first, then the first differing secondary.
constexpr quint32 kCommonLetters = 0x6E; // letterPrimary('a') up to past þ
static_assert(letterPrimary('z') + 1 < kLetterBase + kCommonLetters);

void putBytes(QByteArray& out, quint32 v, int n)
{
    for (int shift = (n - 1) * 8; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

// First bytes rise with the range and are never 0: 1 to 0x80 for code points below 0x80, then 0x81
// followed by three bytes, then 0x82 up to 0xEF for primaries from a past þ, and 0xF0 followed by
// three bytes above that.
void putPrimary(QByteArray& out, quint32 p)
{
    if (p < 0x80) {
        out += char(p + 1);
    } else if (p < kLetterBase) {
        out += char(0x81);
        putBytes(out, p, 3);
    } else if (p < kLetterBase + kCommonLetters) {
        out += char(0x82 + (p - kLetterBase));
    } else {
        out += char(0x82 + kCommonLetters);
        putBytes(out, p, 3);
    }
}

// 1 for no accent, then 2 or 3 for two- or three-byte secondaries, so a larger secondary writes
// larger bytes.
void putSecondary(QByteArray& out, quint32 s)
{
    if (s == 0) {
        out += char(1);
    } else if (s <= 0xFFFF) {
        out += char(2);
        putBytes(out, s, 2);
    } else {
        out += char(3);
        putBytes(out, s, 3);
    }
}

// Reads the text twice: first for the primaries, then for the secondaries up to the last accented
// character. "a" gives 0x82; "á" gives 0x82, 0, 2, 0x03, 0x01, which sorts after "a", as
// compareWith says.
template <typename Reader>
QByteArray sortKeyWith(const Reader& text)
{
    QByteArray out;
    out.reserve(64);
    int characters = 0;
    int accented = 0; // characters up to the last one with a non-zero secondary
    for (Reader r = text; !r.atEnd();) {
        const Key k = keyOf(r.next());
        putPrimary(out, k.primary);
        ++characters;
        if (k.secondary != 0)
            accented = characters;
    }
    if (accented > 0) {
        out += char(0);
        Reader r = text;
        for (int i = 0; i < accented; ++i)
            putSecondary(out, keyOf(r.next()).secondary);
    }
    return out;
}

// A LIKE pattern compiled into one token per character position.
struct Token {
    enum Kind { Literal, Any, Digit, Star, Class } kind = Literal;
    Key key{0, 0};
    bool negate = false;
    std::vector<std::pair<Key, Key>> ranges;
};

bool keyLess(const Key& a, const Key& b)
{
    return a.primary != b.primary ? a.primary < b.primary : a.secondary < b.secondary;
}

// Runs of * collapse to one. After [, a ! negates, a ] in first place is a member, and x-y is a
// range unless y is the closing ]. [a-c] also takes á, whose key lies between a's and c's.
std::vector<Token> compilePattern(const std::vector<char32_t>& p)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Token t;
        if (c == '*') {
            if (!tokens.empty() && tokens.back().kind == Token::Star)
                continue;
            t.kind = Token::Star;
        } else if (c == '?') {
            t.kind = Token::Any;
        } else if (c == '#') {
            t.kind = Token::Digit;
        } else if (c == '[') {
            size_t j = i + 1;
            t.kind = Token::Class;
            if (j < p.size() && p[j] == '!') {
                t.negate = true;
                ++j;
            }
            bool closed = false;
            bool first = true;
            while (j < p.size()) {
                if (p[j] == ']' && !first) {
                    closed = true;
                    break;
                }
                first = false;
                const Key lo = keyOf(p[j]);
                if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
                    const Key hi = keyOf(p[j + 2]);
                    t.ranges.push_back({lo, hi});
                    j += 3;
                } else {
                    t.ranges.push_back({lo, lo});
                    ++j;
                }
            }
            if (!closed) {
                // An unclosed bracket is an ordinary character.
                t = Token();
                t.key = keyOf(c);
            } else {
                // An unclosed [ leaves i where it was, so the characters after it compile as
                // usual.
                i = j;
            }
        } else {
            t.key = keyOf(c);
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Whole keys are compared, so case is ignored but accents count: A matches a, and á does not.
bool tokenMatches(const Token& t, char32_t c)
{
    switch (t.kind) {
    case Token::Any: return true;
    case Token::Digit: return c >= '0' && c <= '9';
    case Token::Literal: return keyOf(c) == t.key;
    case Token::Class: {
        const Key k = keyOf(c);
        bool in = false;
        for (const auto& [lo, hi] : t.ranges) {
            if (!keyLess(k, lo) && !keyLess(hi, k)) {
                in = true;
                break;
            }
        }
        return in != t.negate;
    }
    case Token::Star: return false;
    }
    return false;
}

// Greedy, remembering the last star: on a mismatch the star takes one more character. For "ab*c"
// on "abxc", the star first takes nothing, x fails against c, the star then takes x, and c
// matches.
bool matchTokens(const std::vector<char32_t>& text, const std::vector<Token>& tokens)
{
    size_t ti = 0, pi = 0;
    size_t starPi = size_t(-1), starTi = 0;
    while (ti < text.size()) {
        if (pi < tokens.size() && tokens[pi].kind == Token::Star) {
            starPi = pi++;
            starTi = ti;
        } else if (pi < tokens.size() && tokenMatches(tokens[pi], text[ti])) {
            ++pi;
            ++ti;
        } else if (starPi != size_t(-1)) {
            pi = starPi + 1;
            ti = ++starTi;
        } else {
            return false;
        }
    }
    while (pi < tokens.size() && tokens[pi].kind == Token::Star)
        ++pi;
    return pi == tokens.size();
}

template <typename Reader>
std::vector<char32_t> decodeAll(Reader r)
{
    std::vector<char32_t> out;
    while (!r.atEnd())
        out.push_back(r.next());
    return out;
}

} // namespace

int compareText(QStringView a, QStringView b) { return compareWith(Utf16Reader{a}, Utf16Reader{b}); }

bool likeMatch(QStringView text, QStringView pattern)
{
    return matchTokens(decodeAll(Utf16Reader{text}), compilePattern(decodeAll(Utf16Reader{pattern})));
}

namespace detail {

int compareUtf8(const char* a, int na, const char* b, int nb)
{
    return compareWith(Utf8Reader{reinterpret_cast<const unsigned char*>(a), na},
                       Utf8Reader{reinterpret_cast<const unsigned char*>(b), nb});
}

QByteArray sortKeyUtf8(const char* text, int n)
{
    return sortKeyWith(Utf8Reader{reinterpret_cast<const unsigned char*>(text), n});
}

bool likeMatchUtf8(const char* text, int nText, const char* pattern, int nPattern)
{
    return matchTokens(
        decodeAll(Utf8Reader{reinterpret_cast<const unsigned char*>(text), nText}),
        compilePattern(decodeAll(Utf8Reader{reinterpret_cast<const unsigned char*>(pattern), nPattern})));
}

} // namespace detail

} // namespace db
