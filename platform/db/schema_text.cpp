/*
 * Splits schema SQL into tokens (quoted names or strings, [bracketed] names, words, single
 * characters) while skipping blanks and comments, and works on that token stream.
 * withTextCollationRenamed copies the text unchanged except for the name that follows a COLLATE
 * word. indexTerms reads the column list of a CREATE INDEX statement into terms. Each term's
 * begin, end and collationEnd are offsets into the original text, so a caller can splice in new
 * text without rebuilding the statement.
 */
#include "platform/db/schema_text.h"
#include "platform/db/collation.h"

namespace db::detail {

namespace {

bool isWordChar(QChar c)
{
    // Every code unit at or above 0x80 counts as a word character, so a non-ASCII name stays one
    // token.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

bool isQuote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'); }

// The end of the token starting at i: a quoted name or string (doubled quotes inside), a
// [bracketed] name, a word, or one other character.
qsizetype tokenEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    // An unterminated quote runs to the end of the text.
    if (isQuote(c)) {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                // A doubled quote is an escaped quote, so 'it''s' stays one token.
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    // Brackets do not nest, and a missing ] takes the rest of the text.
    if (c == QLatin1Char('[')) {
        const qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
        return close < 0 ? n : close + 1;
    }
    if (isWordChar(c)) {
        qsizetype j = i + 1;
        while (j < n && isWordChar(sql[j]))
            ++j;
        return j;
    }
    // Punctuation such as (, ) and , is one token per character; indexTerms relies on this to
    // match those tokens.
    return i + 1;
}

// The end of the blank or comment starting at i, or i when there is none.
qsizetype blankEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    // Only one blank character is consumed here; callers loop until blankEnd returns i.
    if (sql[i].isSpace())
        return i + 1;
    if (sql[i] == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        // A line comment ends after its newline, or at the end of the text when there is none.
        const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
        return eol < 0 ? n : eol + 1;
    }
    if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
        return close < 0 ? n : close + 2;
    }
    return i;
}

// A name as written: quotes and brackets taken off, doubled quotes made single.
QString unquoted(QStringView token)
{
    if (token.size() >= 2) {
        const QChar first = token.front();
        if (first == QLatin1Char('['))
            return token.mid(1, token.size() - 2).toString();
        if (isQuote(first)) {
            QString name = token.mid(1, token.size() - 2).toString();
            // Doubled quotes of the token's own kind collapse, so "a""b" gives a"b.
            name.replace(QString(2, first), QString(first));
            return name;
        }
    }
    return token.toString();
}

bool isName(QStringView token)
{
    // Tokens are never empty, because tokenEnd always advances by at least one. A single quote
    // starts a string literal and so is not a name.
    const QChar c = token.front();
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[') || isWordChar(c);
}

struct Token {
    qsizetype begin;
    qsizetype end;
};

// The statement's tokens, blanks and comments left out.
std::vector<Token> tokens(const QString& sql)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype blank = blankEnd(sql, i);
        if (blank > i) {
            i = blank;
            continue;
        }
        const qsizetype end = tokenEnd(sql, i);
        out.push_back({i, end});
        i = end;
    }
    return out;
}

} // namespace

QString withTextCollationRenamed(const QString& sql)
{
    QString out;
    // The slack allows for a replacement collation name longer than the old one.
    out.reserve(sql.size() + 16);
    bool afterCollate = false;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype blank = blankEnd(sql, i);
        if (blank > i) {
            // Blanks and comments are copied verbatim, so the output differs only in renamed
            // collation names.
            out += QStringView(sql).mid(i, blank - i);
            i = blank;
            continue;
        }
        const qsizetype end = tokenEnd(sql, i);
        const QStringView token = QStringView(sql).mid(i, end - i);
        if (afterCollate && unquoted(token).compare(QLatin1String(kOldTextCollation), Qt::CaseInsensitive) == 0)
            out += QLatin1String(kTextCollation);
        else
            out += token;
        // A quoted token includes its quotes, so 'COLLATE' as a literal never sets this.
        afterCollate = token.compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0;
        i = end;
    }
    return out;
}

std::vector<IndexTerm> indexTerms(const QString& sql)
{
    const std::vector<Token> all = tokens(sql);
    auto text = [&](size_t k) { return QStringView(sql).mid(all[k].begin, all[k].end - all[k].begin); };
    auto is = [&](size_t k, const char* word) {
        return k < all.size() && text(k).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    // Text that does not start with CREATE gives no terms.
    if (!is(0, "CREATE"))
        return {};
    // The column list: the first parenthesis after ON.
    size_t k = 1;
    while (k < all.size() && !is(k, "ON"))
        ++k;
    while (k < all.size() && !is(k, "("))
        ++k;
    // Without ON followed by a parenthesis, there is no column list.
    if (k == all.size())
        return {};
    std::vector<IndexTerm> out;
    size_t first = k + 1;
    // Depth counts the opening parenthesis already passed.
    int depth = 1;
    for (++k; k < all.size() && depth > 0; ++k) {
        if (is(k, "("))
            ++depth;
        else if (is(k, ")"))
            --depth;
        // A term ends at a top-level comma or at the closing parenthesis. k == first skips empty
        // terms such as the one in ().
        if (!(depth == 0 || (depth == 1 && is(k, ","))) || k == first)
            continue;
        // Tokens first..k-1 make one term, then what may follow a column in an index.
        size_t last = k;
        // For es_key ( NAME ) COLLATE X DESC, last stops at COLLATE, four tokens after first.
        for (size_t j = first; j < k; ++j) {
            if (is(j, "COLLATE") || is(j, "ASC") || is(j, "DESC")) {
                last = j;
                break;
            }
        }
        IndexTerm term;
        term.begin = all[first].begin;
        term.end = all[last - 1].end;
        term.collationEnd = term.end;
        // collationEnd then covers the collation name, so replacing the text from end to
        // collationEnd swaps the whole COLLATE clause.
        if (is(last, "COLLATE") && last + 1 < k) {
            term.collation = unquoted(text(last + 1));
            term.collationEnd = all[last + 1].end;
        }
        if (last - first == 1 && isName(text(first))) {
            term.field = unquoted(text(first));
        } else if (last - first == 4 && is(first, kSortKeyFunction) && is(first + 1, "(") && isName(text(first + 2))
                   && is(first + 3, ")")) {
            term.field = unquoted(text(first + 2));
            term.keyed = true;
        }
        // Terms with other expressions are kept with an empty field, so the list matches the
        // statement's order.
        out.push_back(term);
        first = k + 1;
    }
    // Unbalanced parentheses discard every term.
    if (depth != 0)
        return {};
    return out;
}

} // namespace db::detail
