/*
 * Draws random cases for the db layer from a seed: how a set is opened (filter, order or index)
 * and a list of steps to run on it. generate draws steps freely. generateFound and generateFresh
 * each take one entry of a fixed combination list and script a sequence: find a row, change it
 * elsewhere, then carry on. Filters are trees of Term leaves, which condition, sqlOf and textOf
 * turn into a db::Condition, parameterised SQL or readable text. Every choice comes from one Rng
 * seeded with the case seed, so the same seed and sizes always give the same case, and describe
 * renders that case as numbered lines.
 */
#include "differential_case.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <random>

namespace difftest {

namespace {

// Day zero for the date column's drawn values; randomValue spreads dates from here over rows/4 + 4
// days.
const QDate kFirstDay(2000, 1, 1);

// Row counts where the layer's reading changes: the opening screen, a block, the first
// page, a statement of ids, the probe, the rows read at once, the largest page, the ids
// taken from an index at once.
const int kSizes[] = {21, 32, 64, 500, 1024, 4096, 8192, 65536};
// Offsets used by Start and End places. Most come in runs one apart around the sizes above, such
// as 1023, 1024 and 1025, so a place falls just before, on or just after each edge.
const int kOffsets[] = {0,   1,    20,   21,   22,   63,   64,   65,   84,   85,   86,    212,   213,
                        500, 1023, 1024, 1025, 4095, 4096, 4097, 8191, 8192, 8193, 65535, 65536, 65537};

// below(n) gives 0..n-1 and returns 0 for n <= 1, so an empty range never reaches the modulo.
// in(lo, hi) includes both ends, so in(-1, 1) yields -1, 0 or 1. chance(p) is true on p rolls out
// of 100.
struct Rng {
    std::mt19937_64 g;
    explicit Rng(quint64 seed) : g(seed) {}
    int below(int n) { return n <= 1 ? 0 : int(g() % quint64(n)); }
    int in(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, size_t N>
    T pick(const T (&a)[N])
    {
        return a[below(int(N))];
    }
};

// Upper, lower or unchanged with equal odds, so text comparisons and patterns meet words whose
// case differs from the stored ones.
QString changedCase(Rng& r, QString w)
{
    switch (r.below(3)) {
    case 0: return w.toUpper();
    case 1: return w.toLower();
    default: return w;
    }
}

// An empty text value 8% of the time. Otherwise a word from words(); when numbered, half the time
// it gets a space and a number 0..99 appended, giving many values that share a prefix.
db::Value word(Rng& r, bool numbered)
{
    if (r.chance(8))
        return db::Value(QString());
    QString w = words()[r.below(int(words().size()))];
    if (numbered && r.chance(50))
        w += QLatin1Char(' ') + QString::number(r.below(100));
    return db::Value(w);
}

// Column 0 draws 1..rows. Columns 1 and 2 draw ten times such a number, and 12% of the time add 5,
// which lands midway between two multiples of ten. Column 3 draws -1..21, and column 4 quarters
// from 0 to 100.75. Column 5 draws a date up to rows/4 + 3 days after kFirstDay. Other columns
// draw words, with a number suffix only on column 6.
db::Value randomValue(Rng& r, int col, int rows)
{
    switch (col) {
    case 0: return db::Value(r.in(1, rows));
    case 1:
    case 2: return db::Value(10 * r.in(1, rows) + (r.chance(12) ? 5 : 0));
    case 3: return db::Value(r.in(-1, 21));
    case 4: return db::Value(r.below(404) / 4.0);
    case 5: return db::Value(kFirstDay.addDays(r.below(rows / 4 + 4)));
    default: return word(r, col == 6);
    }
}

// A value below or above every stored one, so that a changed row leaves most filters.
db::Value outside(int col, bool high, int rows)
{
    // The bounds clear randomValue's ranges: the high Long 10*rows + 10005 is above 10*rows + 5,
    // the largest draw for columns 1 and 2, and -5 is below column 3's -1; 1000.5 and -1.5 enclose
    // 0..100.75.
    switch (columns()[size_t(col)].kind) {
    case Kind::Long: return db::Value(high ? 10 * rows + 10005 : -5);
    case Kind::Double: return db::Value(high ? 1000.5 : -1.5);
    case Kind::Date: return db::Value(high ? QDate(2200, 1, 1) : QDate(1990, 1, 1));
    case Kind::Text: return db::Value(high ? QStringLiteral("zzz") : QStringLiteral("A"));
    }
    // Reached only for a kind outside the four enumerators; returns a default Value.
    return {};
}

// Eight shapes with equal odds, built on a word whose case may have been changed: a 1..3 letter
// prefix then *, * then the last two letters, the word with one letter turned into ? then *, two
// bracket ranges, the bare word, and two fixed patterns.
QString likePattern(Rng& r)
{
    const QString w = changedCase(r, words()[r.below(int(words().size()))]);
    switch (r.below(8)) {
    case 0: return w.left(r.in(1, 3)) + QLatin1Char('*');
    case 1: return QLatin1Char('*') + w.right(2);
    case 2: {
        QString p = w;
        p[r.below(int(p.size()))] = QLatin1Char('?');
        return p + QLatin1Char('*');
    }
    case 3: return QStringLiteral("[a-m]*");
    case 4: return QStringLiteral("[!g]*");
    case 5: return w;
    case 6: return QStringLiteral("Caja #");
    default: return QStringLiteral("*ñ*");
    }
}

Term randomTerm(Rng& r, int rows)
{
    // Column weights out of 13 draws: columns 1 and 2 three each, 5 and 6 two each, 3, 4 and 7 one
    // each; column 0 is never chosen here.
    static const int weighted[] = {1, 1, 1, 2, 2, 2, 3, 4, 5, 5, 6, 6, 7};
    Term t;
    t.col = r.pick(weighted);
    const Kind kind = columns()[size_t(t.col)].kind;
    // 6% of terms are null tests, which carry no value.
    if (r.chance(6)) {
        t.op = r.chance(50) ? CmpOp::IsNull : CmpOp::IsNotNull;
        return t;
    }
    if ((t.col == 1 || t.col == 2) && r.chance(55)) {
        // Exactly m rows of N or P, at either end or anywhere.
        const int m = r.pick(kSizes) + r.in(-1, 1);
        // Only when the cut fits inside the table; larger sizes fall through to the general forms
        // below.
        if (m < rows) {
            static const CmpOp ops[] = {CmpOp::Lt, CmpOp::Le, CmpOp::Gt, CmpOp::Ge, CmpOp::Between};
            t.op = r.pick(ops);
            // With rows = 100 and m = 21 the bounds are Lt 220, Le 210, Gt 790 and Ge 800. Each
            // bound sits m multiples of ten in from one end.
            switch (t.op) {
            case CmpOp::Lt: t.a = 10 * (m + 1); break;
            case CmpOp::Le: t.a = 10 * m; break;
            case CmpOp::Gt: t.a = 10 * (rows - m); break;
            case CmpOp::Ge: t.a = 10 * (rows - m + 1); break;
            default: {
                // Start is at most rows - m + 1, so the window ends by rows: with rows = 100, m =
                // 21 and start = 80, it spans 800..1000.
                const int start = r.in(1, rows - m + 1);
                t.a = 10 * start;
                t.b = 10 * (start + m - 1);
            }
            }
            return t;
        }
    }
    // 35% of the text terms left over become LIKE terms.
    if (kind == Kind::Text && r.chance(35)) {
        t.op = CmpOp::Like;
        t.a = likePattern(r);
        return t;
    }
    static const CmpOp ops[] = {CmpOp::Eq, CmpOp::Ne, CmpOp::Lt, CmpOp::Le, CmpOp::Gt, CmpOp::Ge, CmpOp::Between};
    t.op = r.pick(ops);
    t.a = randomValue(r, t.col, rows);
    // Equality terms keep the drawn case; the other operators may compare against a word whose
    // case was changed.
    if (kind == Kind::Text && t.op != CmpOp::Eq && t.op != CmpOp::Ne)
        t.a = changedCase(r, t.a.toString());
    // Bounds are put in ascending order for dates and numbers only. Text bounds stay as drawn, so
    // a text Between can match nothing.
    if (t.op == CmpOp::Between) {
        t.b = randomValue(r, t.col, rows);
        if (kind == Kind::Date && t.b.toDate() < t.a.toDate())
            std::swap(t.a, t.b);
        if ((kind == Kind::Long || kind == Kind::Double) && t.b.toDouble() < t.a.toDouble())
            std::swap(t.a, t.b);
    }
    if (kind == Kind::Date && r.chance(40) && t.op != CmpOp::Between) {
        // Dates follow the rows: about m rows before or after.
        const int m = r.pick(kSizes) + r.in(-1, 1);
        // Gt and Ge count from the top, the other operators from the bottom: with rows = 1000 and
        // m = 64, the day is 234 for Gt and Ge and 16 otherwise.
        if (m < rows)
            t.a = kFirstDay.addDays((t.op == CmpOp::Gt || t.op == CmpOp::Ge ? rows - m : m) / 4);
    }
    return t;
}

// Builds a binary tree with exactly terms leaves, cutting them at a random point; 65% of inner
// nodes are And. With terms = 3 and left = 1, the result is a leaf beside a two-leaf subtree;
// terms <= 1 gives a single leaf.
Filter randomFilter(Rng& r, int terms, int rows)
{
    if (terms <= 1)
        return Filter{Filter::Kind::Leaf, randomTerm(r, rows), {}};
    const int left = r.in(1, terms - 1);
    Filter f;
    f.kind = r.chance(65) ? Filter::Kind::And : Filter::Kind::Or;
    f.parts = {randomFilter(r, left, rows), randomFilter(r, terms - left, rows)};
    return f;
}

// Appends each leaf's column in tree order, duplicates included; callers that need distinct
// columns sort and unique the result.
void columnsOf(const Filter& f, std::vector<int>& out)
{
    if (f.kind == Filter::Kind::Leaf)
        out.push_back(f.term.col);
    for (const Filter& p : f.parts)
        columnsOf(p, out);
}

// Start 40%, End 30%, Fraction 30%. All three fields are filled whatever the kind, and fraction is
// a thousandth from 0 to 0.999.
Place randomPlace(Rng& r)
{
    Place p;
    const int k = r.below(10);
    p.kind = k < 4 ? Place::Start : k < 7 ? Place::End : Place::Fraction;
    p.offset = r.pick(kOffsets);
    p.fraction = r.below(1000) / 1000.0;
    return p;
}

// The readable form used in describe.
QString placeText(const Place& p)
{
    switch (p.kind) {
    case Place::Start: return QStringLiteral("first+%1").arg(p.offset);
    case Place::End: return QStringLiteral("last-%1").arg(p.offset);
    default: return QStringLiteral("%1 of the way").arg(p.fraction);
    }
}

// Quotes text, writes dates in ISO form and Null as the word Null; other values go through
// toString.
QString valueText(const db::Value& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    if (v.kind() == db::Value::Text)
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    if (v.kind() == db::Value::Date)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// Empty for Between, Like and the null tests, which the callers spell out themselves.
const char* opSql(CmpOp op)
{
    switch (op) {
    case CmpOp::Eq: return "=";
    case CmpOp::Ne: return "<>";
    case CmpOp::Lt: return "<";
    case CmpOp::Le: return "<=";
    case CmpOp::Gt: return ">";
    case CmpOp::Ge: return ">=";
    default: return "";
    }
}

// Parenthesises each And or Or node and appends one ? per value, in left-to-right order, so params
// line up with the placeholders. Values pass through Table::stored for the column's kind, and the
// null tests add no parameter.
void render(const Filter& f, SqlPart& out)
{
    if (f.kind != Filter::Kind::Leaf) {
        out.sql += QLatin1Char('(');
        render(f.parts[0], out);
        out.sql += f.kind == Filter::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        render(f.parts[1], out);
        out.sql += QLatin1Char(')');
        return;
    }
    const Term& t = f.term;
    const Column& c = columns()[size_t(t.col)];
    out.sql += columnName(t.col);
    switch (t.op) {
    case CmpOp::IsNull: out.sql += QStringLiteral(" IS NULL"); return;
    case CmpOp::IsNotNull: out.sql += QStringLiteral(" IS NOT NULL"); return;
    case CmpOp::Like: out.sql += QStringLiteral(" LIKE ?"); break;
    case CmpOp::Between:
        out.sql += QStringLiteral(" BETWEEN ? AND ?");
        out.params.push_back(Table::stored(t.a, c.kind));
        out.params.push_back(Table::stored(t.b, c.kind));
        return;
    default: out.sql += QLatin1Char(' ') + QLatin1String(opSql(t.op)) + QStringLiteral(" ?");
    }
    out.params.push_back(Table::stored(t.a, c.kind));
}

} // namespace

// Start counts from index 0 and End back from size - 1; Fraction scales the size. For size 100,
// End with offset 21 gives 78, and fraction 0.5 gives 50. The result is not clamped, so a large
// offset on a small set falls outside 0..size-1.
int Place::resolve(int size) const
{
    switch (kind) {
    case Start: return offset;
    case End: return size - 1 - offset;
    default: return int(fraction * size);
    }
}

// Between becomes ge && le, inclusive at both ends like SQL BETWEEN; an operator outside the enum
// yields a default Condition.
db::Condition condition(const Filter& f)
{
    if (f.kind == Filter::Kind::And)
        return condition(f.parts[0]) && condition(f.parts[1]);
    if (f.kind == Filter::Kind::Or)
        return condition(f.parts[0]) || condition(f.parts[1]);
    const Term& t = f.term;
    const QString n = columnName(t.col);
    switch (t.op) {
    case CmpOp::Eq: return db::eq(n, t.a);
    case CmpOp::Ne: return db::ne(n, t.a);
    case CmpOp::Lt: return db::lt(n, t.a);
    case CmpOp::Le: return db::le(n, t.a);
    case CmpOp::Gt: return db::gt(n, t.a);
    case CmpOp::Ge: return db::ge(n, t.a);
    case CmpOp::Between: return db::ge(n, t.a) && db::le(n, t.b);
    case CmpOp::Like: return db::like(n, t.a.toString());
    case CmpOp::IsNull: return db::isNull(n);
    case CmpOp::IsNotNull: return db::isNotNull(n);
    }
    return {};
}

// The SQL text with ? placeholders and the values to bind, in matching order.
SqlPart sqlOf(const Filter& f)
{
    SqlPart out;
    render(f, out);
    return out;
}

// Same shape as render, but with values written inline through valueText.
QString textOf(const Filter& f)
{
    if (f.kind != Filter::Kind::Leaf)
        return QLatin1Char('(') + textOf(f.parts[0])
            + (f.kind == Filter::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + textOf(f.parts[1])
            + QLatin1Char(')');
    const Term& t = f.term;
    const QString n = columnName(t.col);
    switch (t.op) {
    case CmpOp::IsNull: return n + QStringLiteral(" IS NULL");
    case CmpOp::IsNotNull: return n + QStringLiteral(" IS NOT NULL");
    case CmpOp::Like: return n + QStringLiteral(" LIKE ") + valueText(t.a);
    case CmpOp::Between: return n + QStringLiteral(" BETWEEN %1 AND %2").arg(valueText(t.a), valueText(t.b));
    default: return n + QLatin1Char(' ') + QLatin1String(opSql(t.op)) + QLatin1Char(' ') + valueText(t.a);
    }
}

// One db::Sort per order field, in order, carrying its descending flag.
db::SortList sortOf(const Order& o)
{
    db::SortList out;
    for (const OrderField& f : o)
        out.append(db::Sort{columnName(f.col), f.descending});
    return out;
}

// The ORDER BY list: each column name, with " DESC" when descending, joined by ", ".
QString sqlOf(const Order& o)
{
    QStringList parts;
    for (const OrderField& f : o)
        parts << columnName(f.col) + (f.descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

namespace {

// Draws a case's opening and steps from its seed.
class Drawer {
public:
    // r and c are public because the generate functions drive the draws and read the built case
    // directly; generateFound sets side_ before calling openFor.
    Drawer(quint64 seed, int rows) : r(seed), rows_(rows) { c.seed = seed; }

    void openAny();
    void openFor(const FoundCombination& k);
    void openFresh(const FreshCombination& k);
    Step::Kind anyKind();
    Step draw(Step::Kind kind);
    void find(const FoundCombination& k);
    Step changeFound(const FoundCombination& k);

    Rng r;
    Case c;
    int side_ = 0; // the row found is the one after the first screen (1), before the last (2)

private:
    void watch();
    void edits(Step& s);
    std::vector<Step> thenSteps();
    Place middle();
    Step findRow(Step::Kind kind);
    Step seekRow();
    void showScreen(bool fromEnd);

    int rows_;
    std::vector<int> watched_; // fields of the filter and order: an edit of them is the interesting one
    // Columns of the latest edit, so a later Find can search for a value just written.
    std::vector<int> lastEdited_;
    // Counter that makes each "marca n" text unique within the case.
    int marks_ = 0;
};

void Drawer::openAny()
{
    // Where 7 in 20, Derived 4, SqlText 3, Table 6.
    const int k = r.below(20);
    c.opening = k < 7 ? Opening::Where : k < 11 ? Opening::Derived : k < 14 ? Opening::SqlText : Opening::Table;
    if (c.opening == Opening::Table) {
        // A Table set gets an index 80% of the time. Other openings get a filter of 1..4 terms 85%
        // of the time, and 0, 1 or 2 order fields with odds of 40%, 42% and 18%, taken from
        // columns 1..7, repeats allowed.
        c.index = r.chance(80) ? r.below(int(indexes().size())) : -1;
    } else {
        c.filtered = r.chance(85);
        if (c.filtered)
            c.where = randomFilter(r, r.in(1, 4), rows_);
        const int fields = r.chance(40) ? 0 : r.chance(70) ? 1 : 2;
        for (int i = 0; i < fields; ++i)
            c.order.push_back(OrderField{r.in(1, 7), r.chance(30)});
    }
    watch();
}

// A term of N or P that keeps many rows, so that a row found is far from both ends.
Term wideTerm(Rng& r, int rows)
{
    Term t;
    t.col = r.in(1, 2);
    // m is 30..90% of rows. With rows = 1000 and m = 500, Le and Gt both use 5000, and Between
    // gets a window 500 steps wide.
    const int m = rows * r.in(30, 90) / 100;
    switch (r.below(3)) {
    case 0:
        t.op = CmpOp::Le;
        t.a = 10 * m;
        break;
    case 1:
        t.op = CmpOp::Gt;
        t.a = 10 * (rows - m);
        break;
    default: {
        const int start = r.in(1, rows - m + 1);
        t.op = CmpOp::Between;
        t.a = 10 * start;
        t.b = 10 * (start + m - 1);
    }
    }
    return t;
}

// A term of Q or U, which have no index, keeping most rows: a set can then read its rows
// only in pages, which leaves a found row unplaced.
Term unindexedTerm(Rng& r)
{
    Term t;
    t.col = r.chance(70) ? 3 : 7;
    if (r.chance(30)) {
        t.op = CmpOp::IsNotNull;
        return t;
    }
    if (t.col == 7) {
        t.op = CmpOp::Ge;
        t.a = QStringLiteral("A");
        return t;
    }
    static const CmpOp ops[] = {CmpOp::Ne, CmpOp::Ge, CmpOp::Le, CmpOp::Between};
    t.op = r.pick(ops);
    // Le takes a high bound, 12..21, so it keeps most of column 3's -1..21; the others take a low
    // bound 0..8. b is always drawn, but only Between reads it.
    t.a = t.op == CmpOp::Le ? r.in(12, 21) : r.in(0, 8);
    t.b = r.in(12, 21);
    return t;
}

Filter foundFilter(Rng& r, int rows)
{
    // One quarter a wide term Anded with the loose one, one quarter a small random filter, half
    // the loose term alone.
    const Filter loose{Filter::Kind::Leaf, unindexedTerm(r), {}};
    switch (r.below(4)) {
    case 0: return Filter{Filter::Kind::And, {}, {Filter{Filter::Kind::Leaf, wideTerm(r, rows), {}}, loose}};
    case 1: return randomFilter(r, r.in(1, 2), rows); // often read at once: the row is then placed
    default: return loose;
    }
}

// Not a set on SQL text: it holds every row id from opening, so nothing it finds is unplaced.
void Drawer::openFor(const FoundCombination& k)
{
    const bool sorted = k.shape != Shape::Unsorted;
    // Seek needs a Table set with an index. The unsorted shape uses index 0; a sorted one uses any
    // other index.
    if (k.finder == Finder::Seek) {
        c.opening = Opening::Table;
        c.index = sorted ? r.in(1, int(indexes().size()) - 1) : 0; // IN: the rows' own order
        if (sorted && side_)
            c.index = r.chance(50) ? 1 : 5; // IP, IFN: whole keys no other row shares
        watch();
        return;
    }
    // Unsorted sets carry a filter only for LeaveFilter, since that change needs a filter to
    // leave.
    c.filtered
        = k.shape == Shape::SortedFiltered || (k.shape == Shape::Unsorted && k.change == FoundChange::LeaveFilter);
    // A quarter of unfiltered sets open as a Table, with an index when sorted and none otherwise.
    if (!c.filtered && r.chance(25)) {
        c.opening = Opening::Table;
        c.index = sorted ? r.in(1, int(indexes().size()) - 1) : -1;
        watch();
        return;
    }
    // Otherwise Where 60% or Derived 40%, with 1 or 2 order fields when sorted.
    c.opening = r.chance(60) ? Opening::Where : Opening::Derived;
    if (c.filtered)
        c.where = foundFilter(r, rows_);
    if (sorted)
        for (int i = r.in(1, 2); i > 0; --i)
            c.order.push_back(OrderField{r.in(1, 7), r.chance(30)});
    watch();
}

// A Table set, then the finder straight away, on a row of its first page (or just past it).
void Drawer::openFresh(const FreshCombination& k)
{
    c.opening = Opening::Table;
    c.index = k.index;
    watch();
    // Mostly offsets 0..20, sometimes 21..23, just past the first 21 rows.
    const Place place{Place::Start, r.chance(85) ? r.in(0, 20) : r.in(21, 23), 0};
    Step s;
    switch (k.finder) {
    case Finder::Find: s = findRow(Step::FindFirst); break;
    case Finder::Seek:
        s = seekRow();
        // A fresh Seek is always Eq on every field of the index.
        s.seekOp = CmpOp::Eq;
        s.keyFields = int(indexes()[size_t(c.index)].fields.size());
        break;
    case Finder::Bookmark:
        s = draw(Step::GoToMark);
        s.otherSet = true;
        break;
    }
    s.place = place;
    c.steps.push_back(s);
}

// Duplicates are kept, so a column named in both filter and order is likelier to be picked for an
// edit. Each call appends, so calling it twice doubles the list.
void Drawer::watch()
{
    if (c.filtered)
        columnsOf(c.where, watched_);
    for (const OrderField& f : c.order)
        watched_.push_back(f.col);
    if (c.index >= 0)
        for (int f : indexes()[size_t(c.index)].fields)
            watched_.push_back(f);
}

Step::Kind Drawer::anyKind()
{
    static const std::pair<Step::Kind, int> weights[] = {
        {Step::Count, 8},        {Step::First, 5},        {Step::Last, 6},      {Step::Next, 8},
        {Step::Previous, 5},     {Step::SetPosition, 10}, {Step::Position, 10}, {Step::Mark, 4},
        {Step::GoToMark, 4},     {Step::FindFirst, 9},    {Step::FindNext, 5},  {Step::FindLast, 5},
        {Step::FindPrevious, 4}, {Step::Seek, 10},        {Step::Edit, 10},     {Step::Add, 5},
        {Step::Delete, 4},       {Step::Requery, 2},      {Step::Elsewhere, 4},
    };
    // Total of the weights, 118. A roll is reduced weight by weight until it fits: roll 15 passes
    // Count (8) and First (5), leaving 2, which falls in Last's 6.
    static const int total = [] {
        int t = 0;
        for (const auto& w : weights)
            t += w.second;
        return t;
    }();
    int roll = r.below(total);
    for (const auto& w : weights) {
        if (roll < w.second)
            return w.first;
        roll -= w.second;
    }
    return Step::Count;
}

void Drawer::edits(Step& s)
{
    lastEdited_.clear();
    // One or two changes. Each column comes from watched_ 60% of the time when that list is
    // non-empty, otherwise from 1..7.
    const int n = r.in(1, 2);
    for (int j = 0; j < n; ++j) {
        Change ch;
        ch.col = !watched_.empty() && r.chance(60) ? watched_[size_t(r.below(int(watched_.size())))] : r.in(1, 7);
        // For a text column: below 30 a unique mark, up to 54 a random value. Any column: 55..71
        // below every value, 72..89 above. From 90 the Change keeps its default value.
        const int how = r.below(100);
        if (columns()[size_t(ch.col)].kind == Kind::Text && how < 30)
            ch.value = QStringLiteral("marca %1").arg(++marks_);
        else if (how < 55)
            ch.value = randomValue(r, ch.col, rows_);
        else if (how < 72)
            ch.value = outside(ch.col, false, rows_);
        else if (how < 90)
            ch.value = outside(ch.col, true, rows_);
        lastEdited_.push_back(ch.col);
        s.changes.push_back(ch);
    }
}

std::vector<Step> Drawer::thenSteps()
{
    static const Step::Kind first[] = {Step::Next, Step::Previous, Step::Position, Step::Edit};
    static const Step::Kind more[]
        = {Step::Next, Step::Previous, Step::Position, Step::Count, Step::FindNext, Step::FindPrevious, Step::Edit};
    // The first step comes from four kinds; 0..2 more from a wider set.
    std::vector<Step> out{draw(r.pick(first))};
    for (int k = r.below(3); k > 0; --k)
        out.push_back(draw(r.pick(more)));
    return out;
}

Step Drawer::draw(Step::Kind kind)
{
    Step s;
    s.kind = kind;
    // A Seek needs an index, so without one it becomes SetPosition.
    if (s.kind == Step::Seek && c.index < 0)
        s.kind = Step::SetPosition;
    // Place and slot are drawn for every kind, so each step uses the same number of earlier draws.
    s.place = randomPlace(r);
    s.slot = r.below(3);
    switch (s.kind) {
    case Step::FindFirst:
    case Step::FindNext:
    case Step::FindLast:
    case Step::FindPrevious:
        // 80% search for a row's value. Half of those that follow an edit use the row changed
        // last, and then mostly one of the columns just edited. Otherwise the column is 0..7.
        // Searches not by row get a new 1..2 term filter.
        s.byRow = r.chance(80);
        s.lastChanged = !lastEdited_.empty() && r.chance(50);
        s.col = s.lastChanged && r.chance(70) ? lastEdited_[size_t(r.below(int(lastEdited_.size())))] : r.in(0, 7);
        if (!s.byRow)
            s.filter = randomFilter(r, r.in(1, 2), rows_);
        break;
    case Step::Seek: {
        static const CmpOp ops[] = {CmpOp::Eq, CmpOp::Ge, CmpOp::Gt, CmpOp::Le, CmpOp::Lt};
        s.seekOp = r.pick(ops);
        s.keyFields = r.in(1, int(indexes()[size_t(c.index)].fields.size()));
        break;
    }
    case Step::Elsewhere: {
        s.writer = Step::Writer(r.below(3));
        const int action = r.below(10);
        // Update 50%, Insert 20%, Delete 30%; the grid view is off 60% of the time, else split
        // evenly between its two walks.
        s.action = action < 5 ? Step::Action::Update : action < 7 ? Step::Action::Insert : Step::Action::Delete;
        s.grid = r.chance(60) ? Step::Grid::None : r.chance(50) ? Step::Grid::ScrollDown : Step::Grid::EndFirst;
        s.walkBack = r.chance(30);
        if (s.action != Step::Action::Insert)
            s.atCurrent = r.chance(25);
        // 15% of updates not at the current row name a row ID outright.
        if (s.action == Step::Action::Update && !s.atCurrent && r.chance(15))
            s.outsideId = r.in(1, rows_);
        if (s.action == Step::Action::Insert)
            for (int col = 1; col < int(columns().size()); ++col)
                s.changes.push_back(Change{col, randomValue(r, col, rows_)});
        if (s.action == Step::Action::Update)
            edits(s);
        if (s.atCurrent && r.chance(50)) {
            s.then = thenSteps();
            s.countFirst = r.chance(25);
            s.noWalk = r.chance(50);
            s.grid = Step::Grid::None; // its set would see the steps' edits as changes elsewhere too
        }
        break;
    }
    case Step::Edit: edits(s); break;
    case Step::Add:
        // Each column from 1 onward is set with 90% odds, so some new rows leave fields unset.
        for (int col = 1; col < int(columns().size()); ++col)
            if (!r.chance(10))
                s.changes.push_back(Change{col, randomValue(r, col, rows_)});
        break;
    default: break;
    }
    return s;
}

// Mostly well inside the set: far from the rows read when it opened and from its end.
Place Drawer::middle()
{
    // 80% of the time a fraction from 0.15 to 0.85; otherwise any place.
    if (r.chance(20))
        return randomPlace(r);
    Place p;
    p.kind = Place::Fraction;
    p.fraction = r.in(150, 850) / 1000.0;
    return p;
}

// A search for one row by its ID, N or P.
Step Drawer::findRow(Step::Kind kind)
{
    // Draws the step to keep the sequence of draws, then forces a search by the value of column 0,
    // 1 or 2 at a middle place.
    Step s = draw(kind);
    s.byRow = true;
    s.lastChanged = false;
    s.col = r.in(0, 2);
    s.place = middle();
    return s;
}

Step Drawer::seekRow()
{
    Step s = draw(Step::Seek);
    s.place = middle();
    // Forces Eq half the time, on top of the one in five that draw already gives.
    if (r.chance(50))
        s.seekOp = CmpOp::Eq;
    return s;
}

// The set's first (or last) screen shown row by row from that end: the set holds those rows,
// and the row after (before) them is the first it has not read.
constexpr int kScreen = 21;

// kScreen steps in all: First then 20 Next steps, or Last then 20 Previous steps.
void Drawer::showScreen(bool fromEnd)
{
    c.steps.push_back(draw(fromEnd ? Step::Last : Step::First));
    for (int i = 1; i < kScreen; ++i)
        c.steps.push_back(draw(fromEnd ? Step::Previous : Step::Next));
}

void Drawer::find(const FoundCombination& k)
{
    const int side = side_;
    // Offset kScreen from the chosen end: Start plus 21 is the row right after the 21 rows shown,
    // and End minus 21 the row right before them.
    const Place beside{side == 2 ? Place::End : Place::Start, kScreen, 0};
    switch (k.finder) {
    case Finder::Find: {
        // Find always has side 1, so its screen is always shown from the start.
        if (side) {
            showScreen(false);
            Step s = findRow(r.chance(50) ? Step::FindFirst : Step::FindLast);
            s.place = beside;
            c.steps.push_back(s);
            return;
        }
        // FindNext and FindPrevious read a sorted set to its end, which places the row.
        static const Step::Kind kinds[] = {Step::FindFirst, Step::FindFirst, Step::FindFirst, Step::FindLast,
                                           Step::FindLast,  Step::FindLast,  Step::FindNext,  Step::FindPrevious};
        const Step::Kind kind = r.pick(kinds);
        // FindPrevious starts from a FindLast within 20 rows of the end.
        if (kind == Step::FindPrevious) {
            Step last = findRow(Step::FindLast);
            last.place = Place{Place::End, r.below(20), 0};
            c.steps.push_back(last);
        }
        c.steps.push_back(findRow(kind));
        return;
    }
    case Finder::Seek: {
        if (side)
            showScreen(side == 2);
        Step s = seekRow();
        if (side) {
            s.place = beside;
            s.seekOp = CmpOp::Eq;
            s.keyFields = int(indexes()[size_t(c.index)].fields.size());
        }
        c.steps.push_back(s);
        return;
    }
    case Finder::Bookmark: {
        // Beside the rows read, the row is found by its ID: a Seek of a value other rows share
        // may land on one of those.
        Step found = c.index >= 0 && !side && r.chance(50) ? seekRow()
                                                           : findRow(r.chance(50) ? Step::FindFirst : Step::FindLast);
        if (side) {
            found.place = beside;
            found.col = 0;
        }
        c.steps.push_back(found);
        Step mark = draw(Step::Mark);
        c.steps.push_back(mark);
        if (side) {
            // Moves away from the marked row, either across a screen or to an end or another found
            // row, before going back.
            showScreen(side == 2);
        } else {
            static const Step::Kind away[] = {Step::First, Step::Last, Step::FindFirst};
            const Step::Kind kind = r.pick(away);
            c.steps.push_back(kind == Step::FindFirst ? findRow(kind) : draw(kind));
        }
        Step back = draw(Step::GoToMark);
        // Same slot as the Mark, so GoToMark returns to the marked row.
        back.slot = mark.slot;
        c.steps.push_back(back);
        return;
    }
    }
}

Step Drawer::changeFound(const FoundCombination& k)
{
    Step s;
    s.kind = Step::Elsewhere;
    s.place = randomPlace(r);
    s.writer = k.writer;
    s.atCurrent = true;
    s.action = k.change == FoundChange::Delete ? Step::Action::Delete : Step::Action::Update;
    std::vector<int> keys; // the fields that order the set
    for (const OrderField& f : c.order)
        keys.push_back(f.col);
    // An index's fields replace the order fields as the keys.
    if (c.index >= 0)
        keys = indexes()[size_t(c.index)].fields;
    if (k.change == FoundChange::LeaveFilter) {
        // Null fails every comparison but IS NULL; a value past every stored one, most.
        std::vector<int> cols;
        columnsOf(c.where, cols);
        // Each filter column changes once, even if several leaves name it.
        std::sort(cols.begin(), cols.end());
        cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        for (int col : cols)
            s.changes.push_back(Change{col, r.chance(80) ? db::Value() : outside(col, r.chance(50), rows_)});
        // Its place stays where its values were when it was found.
        if (!keys.empty() && r.chance(50)) {
            // Half the time also moves one key column that is not in the filter.
            const int col = keys[size_t(r.below(int(keys.size())))];
            if (std::find(cols.begin(), cols.end(), col) == cols.end())
                s.changes.push_back(Change{col, randomValue(r, col, rows_)});
        }
    } else if (k.change == FoundChange::Resort && side_ && !keys.empty()) {
        // Beside the rows read at one end, towards the other: sorted among the rows read there,
        // it would show where it was found.
        const bool ascending = c.order.empty() || !c.order.front().descending;
        // The new value goes towards the far end: with an ascending order and side 1, a high
        // value.
        s.changes.push_back(Change{keys.front(), outside(keys.front(), ascending == (side_ == 1), rows_)});
    } else if (k.change == FoundChange::Resort) {
        // Mostly the first field of the order: a later one moves a row only among its ties.
        const int col = keys.empty() ? r.in(3, 7) : keys[r.chance(75) ? 0 : size_t(r.below(int(keys.size())))];
        // 60% a random value, which can move the row anywhere, otherwise a value below or above
        // all.
        s.changes.push_back(Change{col, r.chance(60) ? randomValue(r, col, rows_) : outside(col, r.chance(50), rows_)});
    }
    // 75% of the time a second row the set holds is also changed: copied from the current row 50%,
    // deleted 25%, given new values 25%.
    if (r.chance(75)) {
        static const Step::Held held[] = {Step::Held::Twin, Step::Held::Twin, Step::Held::Delete, Step::Held::Changes};
        s.held = r.pick(held);
        s.heldFirst = r.chance(50);
        std::vector<int> cols;
        // Held changes take the filter columns half the time when there is a filter; otherwise one
        // key column, or a column 3..7 when there are no keys.
        if (s.held == Step::Held::Changes && c.filtered && r.chance(50))
            columnsOf(c.where, cols);
        for (int col : cols) // out of the filter, mostly
            s.heldChanges.push_back(Change{col, r.chance(80) ? db::Value() : outside(col, r.chance(50), rows_)});
        if (s.held == Step::Held::Changes && cols.empty()) {
            const int col = keys.empty() ? r.in(3, 7) : keys[size_t(r.below(int(keys.size())))];
            s.heldChanges.push_back(
                Change{col, r.chance(60) ? randomValue(r, col, rows_) : outside(col, r.chance(50), rows_)});
        }
    }
    // The edited columns become lastEdited_, so the later Find steps can search for the values
    // written.
    lastEdited_.clear();
    for (const Change& ch : s.changes)
        lastEdited_.push_back(ch.col);
    s.then = thenSteps();
    s.countFirst = r.chance(25);
    s.noWalk = r.chance(50);
    s.walkBack = r.chance(30);
    return s;
}

} // namespace

Case generate(quint64 seed, int rows, int maxSteps)
{
    Drawer d(seed, rows);
    d.openAny();
    // At least 3 steps, up to maxSteps.
    const int steps = d.r.in(3, maxSteps);
    for (int i = 0; i < steps; ++i)
        d.c.steps.push_back(d.draw(d.anyKind()));
    return d.c;
}

const std::vector<FoundCombination>& foundCombinations()
{
    static const std::vector<FoundCombination> all = [] {
        std::vector<FoundCombination> out;
        // 54 entries: 21 each for Find and Bookmark, and 12 for Seek. The order is fixed, so a
        // combination number always names the same entry.
        for (Finder finder : {Finder::Find, Finder::Seek, Finder::Bookmark})
            for (Shape shape : {Shape::Unsorted, Shape::Sorted, Shape::SortedFiltered})
                for (FoundChange change : {FoundChange::Delete, FoundChange::LeaveFilter, FoundChange::Resort})
                    for (Step::Writer writer : {Step::BySql, Step::ByOtherSet, Step::BySecondConnection}) {
                        // A Table set, which Seek needs, has no filter.
                        if (finder == Finder::Seek
                            && (shape == Shape::SortedFiltered || change == FoundChange::LeaveFilter))
                            continue;
                        // A sorted set with no filter has no filter to leave.
                        if (shape == Shape::Sorted && change == FoundChange::LeaveFilter)
                            continue;
                        // In the order rows were added a row changed keeps its place; on the
                        // index of N, Seek's unsorted set, it moves.
                        if (shape == Shape::Unsorted && change == FoundChange::Resort && finder != Finder::Seek)
                            continue;
                        out.push_back(FoundCombination{finder, shape, change, writer});
                    }
        return out;
    }();
    return all;
}

QString describe(const FoundCombination& k)
{
    // The arrays are indexed by the enums' values and must follow their order.
    static const char* finders[] = {"Find", "Seek", "a bookmark"};
    static const char* shapes[] = {"unsorted", "sorted", "sorted and filtered"};
    static const char* changes[] = {"deleted", "out of the filter", "sorted elsewhere"};
    static const char* writers[] = {"by SQL", "through another set", "through a second connection"};
    return QStringLiteral("found by %1 in a set %2, %3 %4")
        .arg(QLatin1String(finders[int(k.finder)]), QLatin1String(shapes[int(k.shape)]),
             QLatin1String(changes[int(k.change)]), QLatin1String(writers[k.writer]));
}

Case generateFound(quint64 seed, int rows, int maxSteps, int combination)
{
    const std::vector<FoundCombination>& all = foundCombinations();
    // Any number is accepted; it wraps around the list.
    const int which = combination % int(all.size());
    const FoundCombination& k = all[size_t(which)];
    Drawer d(seed, rows);
    d.c.found = which;
    // Half the time the row found is the one after the first screen, or before the last: a
    // search in a sorted set read from its end reads it whole, so Find takes the first.
    d.side_ = d.r.chance(50) ? 0 : k.finder == Finder::Find ? 1 : d.r.in(1, 2);
    d.openFor(k);
    // 40% of cases take one light step before the search.
    if (d.r.chance(40)) {
        static const Step::Kind light[] = {Step::Count, Step::Next, Step::Position, Step::First};
        d.c.steps.push_back(d.draw(d.r.pick(light)));
    }
    d.find(k);
    d.c.steps.push_back(d.changeFound(k));
    // After the change, 0..maxSteps/4 random steps.
    for (int i = d.r.in(0, maxSteps / 4); i > 0; --i)
        d.c.steps.push_back(d.draw(d.anyKind()));
    return d.c;
}

const std::vector<FreshCombination>& freshCombinations()
{
    static const std::vector<FreshCombination> all = [] {
        std::vector<FreshCombination> out;
        // Index -1 stands for no index. Seek is skipped there, so n indexes give 3n + 2 entries.
        for (int index = -1; index < int(indexes().size()); ++index)
            for (Finder finder : {Finder::Find, Finder::Seek, Finder::Bookmark})
                if (finder != Finder::Seek || index >= 0)
                    out.push_back(FreshCombination{index, finder});
        return out;
    }();
    return all;
}

QString describe(const FreshCombination& k)
{
    static const char* finders[] = {"Find", "Seek", "a bookmark from another set"};
    return QStringLiteral("found by %1 in a Table set on %2 that had read nothing")
        .arg(QLatin1String(finders[int(k.finder)]),
             k.index < 0 ? QStringLiteral("no index") : QLatin1String(indexes()[size_t(k.index)].name));
}

Case generateFresh(quint64 seed, int rows, int maxSteps, int combination)
{
    const std::vector<FreshCombination>& all = freshCombinations();
    const int which = combination % int(all.size());
    const FreshCombination& k = all[size_t(which)];
    Drawer d(seed, rows);
    d.c.fresh = which;
    d.openFresh(k);
    // The shape follows the index. The change deletes 65% of the time, otherwise moves the row;
    // the writer is any of the three.
    const FoundCombination change{k.finder, k.index < 0 ? Shape::Unsorted : Shape::Sorted,
                                  d.r.chance(65) ? FoundChange::Delete : FoundChange::Resort,
                                  Step::Writer(d.r.below(3))};
    Step s = d.changeFound(change);
    // beside 1..3 picks the row before, after or both, for the held change.
    if (s.held != Step::Held::None)
        s.beside = d.r.in(1, 3);
    d.c.steps.push_back(s);
    for (int i = d.r.in(0, maxSteps / 4); i > 0; --i)
        d.c.steps.push_back(d.draw(d.anyKind()));
    return d.c;
}

QString describe(const Step& s)
{
    // Indexed by Step::Kind; Elsewhere's name is empty, since its text is built below.
    static const char* names[] = {"Count",
                                  "MoveFirst",
                                  "MoveLast",
                                  "MoveNext",
                                  "MovePrevious",
                                  "AbsolutePosition =",
                                  "AbsolutePosition?",
                                  "Bookmark ->",
                                  "Bookmark <-",
                                  "FindFirst",
                                  "FindNext",
                                  "FindLast",
                                  "FindPrevious",
                                  "Seek",
                                  "Edit",
                                  "AddNew",
                                  "Delete",
                                  "Requery",
                                  ""};
    QString out = QLatin1String(names[s.kind]);
    switch (s.kind) {
    case Step::SetPosition: return out + QLatin1Char(' ') + placeText(s.place);
    case Step::Mark:
    case Step::GoToMark:
        if (s.otherSet)
            return out
                + QStringLiteral(" slot %1, taken from another set on the row at %2")
                      .arg(s.slot)
                      .arg(placeText(s.place));
        return out + QStringLiteral(" slot %1").arg(s.slot);
    case Step::FindFirst:
    case Step::FindNext:
    case Step::FindLast:
    case Step::FindPrevious:
        if (!s.byRow)
            return out + QLatin1Char(' ') + textOf(s.filter);
        return out
            + QStringLiteral(" %1 = its value in %2")
                  .arg(columnName(s.col),
                       s.lastChanged ? QStringLiteral("the row changed last")
                                     : QStringLiteral("the row at ") + placeText(s.place));
    case Step::Seek:
        return out
            + QStringLiteral(" %1 on %2 key field(s) of the row at %3")
                  .arg(s.seekOp == CmpOp::Eq ? QStringLiteral("=") : QLatin1String(opSql(s.seekOp)))
                  .arg(s.keyFields)
                  .arg(placeText(s.place));
    case Step::Edit:
    case Step::Add:
    case Step::Elsewhere: {
        QStringList parts;
        for (const Change& ch : s.changes)
            parts << columnName(ch.col) + QStringLiteral(" := ") + valueText(ch.value);
        if (s.kind != Step::Elsewhere)
            return out + QLatin1Char(' ') + parts.join(QStringLiteral(", ")) + QStringLiteral(", Update");
        static const char* writers[] = {"by SQL", "through another set", "through a second connection"};
        // An explicit row ID overrides at-current, which overrides a place.
        const QString row = s.outsideId ? QStringLiteral("the row ID %1 of the table").arg(s.outsideId)
            : s.atCurrent               ? QStringLiteral("the current row (else the row at %1)").arg(placeText(s.place))
                                        : QStringLiteral("the row at ") + placeText(s.place);
        QString what;
        switch (s.action) {
        case Step::Action::Update:
            what = QStringLiteral("UPDATE %1 SET %2").arg(row, parts.join(QStringLiteral(", ")));
            break;
        case Step::Action::Insert:
            what = QStringLiteral("INSERT a row: %1").arg(parts.join(QStringLiteral(", ")));
            break;
        case Step::Action::Delete: what = QStringLiteral("DELETE ") + row; break;
        }
        QStringList then;
        // RecordCount can come before the steps, and always follows the first of them.
        if (s.countFirst)
            then << QStringLiteral("RecordCount");
        for (size_t i = 0; i < s.then.size(); ++i) {
            then << describe(s.then[i]);
            if (i == 0)
                then << QStringLiteral("RecordCount");
        }
        if (s.held != Step::Held::None) {
            QStringList held;
            for (const Change& ch : s.heldChanges)
                held << columnName(ch.col) + QStringLiteral(" := ") + valueText(ch.value);
            const QString it = s.beside == 3 ? QStringLiteral("each") : QStringLiteral("it");
            const QString how = s.held == Step::Held::Twin
                ? QStringLiteral("UPDATE %1 SET every field to the current row's").arg(it)
                : s.held == Step::Held::Delete
                ? QStringLiteral("DELETE ") + it
                : QStringLiteral("UPDATE %1 SET ").arg(it) + held.join(QStringLiteral(", "));
            static const char* beside[]
                = {"the row right before the current row", "the row right after the current row",
                   "the rows right before and after the current row"};
            // beside 0 means the row the held change targets is found by the set, as described
            // here.
            const QString which = s.beside ? QLatin1String(beside[s.beside - 1])
                : s.held == Step::Held::Twin
                ? QStringLiteral("the row the set holds farthest from the current row")
                : QStringLiteral("a row the set holds (the one after the current row, else before, else the nearest)");
            what += QStringLiteral("; %1, %2: %3")
                        .arg(s.heldFirst ? QStringLiteral("before that") : QStringLiteral("after that"), which, how);
        }
        if (!then.isEmpty())
            what += QStringLiteral("; when that was the current row, no walk yet: ") + then.join(QStringLiteral("; "));
        // noWalk only takes effect when there are follow-up steps.
        if (!then.isEmpty() && s.noWalk)
            return QStringLiteral("elsewhere, %1: %2; and on, the set not walked (unless the model cannot tell its "
                                  "rows)")
                .arg(QLatin1String(writers[s.writer]), what);
        return QStringLiteral("elsewhere, %1: %2; then the set is walked%3%4")
            .arg(QLatin1String(writers[s.writer]), what, s.walkBack ? QStringLiteral(" from its end back") : QString(),
                 s.grid == Step::Grid::None ? QString()
                     : s.grid == Step::Grid::ScrollDown
                     ? QStringLiteral("; a grid on a fresh set of it, showing its first "
                                      "screen before, is scrolled down to its end")
                     : QStringLiteral("; a grid on a fresh set of it, showing its first "
                                      "screen before, jumps to its end and is scrolled up"));
    }
    default: return out;
    }
}

QString describe(const Case& c, const std::vector<bool>& kept)
{
    static const char* openings[] = {"openRecordset(T, where, order)", "openRecordset(T).filtered(where).sorted(order)",
                                     "openRecordset(SELECT ... WHERE ... ORDER BY ...)", "openRecordset(T, Table)"};
    QString out = QStringLiteral("case %1: %2").arg(c.seed).arg(QLatin1String(openings[int(c.opening)]));
    if (c.opening == Opening::Table)
        out += c.index >= 0 ? QStringLiteral(", setIndex %1").arg(QLatin1String(indexes()[size_t(c.index)].name))
                            : QStringLiteral(", no index");
    else
        out += QStringLiteral("\n  where: %1\n  order: %2")
                   .arg(c.filtered ? textOf(c.where) : QStringLiteral("(none)"),
                        c.order.empty() ? QStringLiteral("(none)") : sqlOf(c.order));
    if (c.found >= 0)
        out += QStringLiteral("\n  (a row %1)").arg(describe(foundCombinations()[size_t(c.found)]));
    if (c.fresh >= 0)
        out += QStringLiteral("\n  (a row %1; the set not looked at after opening)")
                   .arg(describe(freshCombinations()[size_t(c.fresh)]));
    // An empty kept prints every step. Otherwise only kept steps print, still numbered by their
    // place in the whole case.
    for (size_t i = 0; i < c.steps.size(); ++i)
        if (kept.empty() || kept[i])
            out += QStringLiteral("\n  %1. %2").arg(i + 1).arg(describe(c.steps[i]));
    return out;
}

} // namespace difftest
