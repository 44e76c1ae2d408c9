/*
 * Builds query conditions as trees of shared nodes and turns them into three forms: display text
 * (toText), parameterized SQL through a ColumnResolver (renderCondition, renderOrder), and an
 * in-memory test of a row (evaluateCondition). Combining with && or || copies only the operands'
 * shared pointers, and an empty condition is the identity for both. The after and before renderers
 * build keyset predicates from a sort order, a row's sort values and its row id. They place Nulls
 * as SQLite does, so the rows they select are those that follow or precede that row in the order.
 */
#include "platform/db/condition.h"
#include "platform/db/collation.h"
#include "platform/db/condition_sql.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"

namespace db {

struct Condition::Node {
    Kind kind = Kind::Empty;
    QString field;
    Op op = Op::Equal;
    Value value;
    Condition left, right;
};

namespace {

const Condition& emptyCondition()
{
    static const Condition empty;
    return empty;
}

// Doubles each single quote: O'Neil becomes 'O''Neil'.
QString quoteText(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Booleans show as -1 and 0. Dates appear between # signs as day-month-year, with the time added
// only when it is not midnight.
QString valueText(const Value& v)
{
    switch (v.kind()) {
    case Value::Null: return QStringLiteral("Null");
    case Value::Bool: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case Value::Int:
    case Value::Double:
    case Value::Currency: return v.toString();
    case Value::Date: {
        QString text = v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        if (v.toTime() != QTime(0, 0))
            text += QLatin1Char(' ') + v.toTime().toString(QStringLiteral("HH:mm:ss"));
        return QLatin1Char('#') + text + QLatin1Char('#');
    }
    case Value::Text:
    case Value::Binary: return quoteText(v.toString());
    }
    return QString();
}

// Only an Or inside an And needs brackets, since AND binds tighter: (a OR b) AND c prints as "(a =
// 1 OR b = 2) AND c = 3", while an And inside an Or prints bare.
QString textOf(const Condition& c, Condition::Kind parent)
{
    switch (c.kind()) {
    case Condition::Kind::Empty: return QString();
    case Condition::Kind::Compare: {
        const Op op = c.op();
        // Equal or not equal to Null prints as IS NULL or IS NOT NULL.
        if (op == Op::IsNull || (op == Op::Equal && c.value().isNull()))
            return c.field() + QStringLiteral(" IS NULL");
        if (op == Op::IsNotNull || (op == Op::NotEqual && c.value().isNull()))
            return c.field() + QStringLiteral(" IS NOT NULL");
        if (op == Op::Like)
            return c.field() + QStringLiteral(" LIKE ") + quoteText(c.value().toString());
        return c.field() + QLatin1Char(' ') + opText(op) + QLatin1Char(' ') + valueText(c.value());
    }
    case Condition::Kind::And: {
        const QString s = textOf(c.left(), Condition::Kind::And) + QStringLiteral(" AND ")
            + textOf(c.right(), Condition::Kind::And);
        return s;
    }
    case Condition::Kind::Or: {
        const QString s
            = textOf(c.left(), Condition::Kind::Or) + QStringLiteral(" OR ") + textOf(c.right(), Condition::Kind::Or);
        return parent == Condition::Kind::And ? QLatin1Char('(') + s + QLatin1Char(')') : s;
    }
    }
    return QString();
}

} // namespace

// Field names are trimmed here, so resolvers and the display text see them without surrounding
// spaces.
Condition Condition::compare(const QString& field, Op op, const Value& value)
{
    auto node = std::make_shared<Node>();
    node->kind = Kind::Compare;
    node->field = field.trimmed();
    node->op = op;
    node->value = value;
    Condition c;
    c.node_ = std::move(node);
    return c;
}

// A Condition without a node is empty; each accessor then answers with a default.
Condition::Kind Condition::kind() const { return node_ ? node_->kind : Kind::Empty; }

const QString& Condition::field() const
{
    static const QString none;
    return node_ ? node_->field : none;
}

Op Condition::op() const { return node_ ? node_->op : Op::Equal; }

const Value& Condition::value() const
{
    static const Value none;
    return node_ ? node_->value : none;
}

const Condition& Condition::left() const { return node_ ? node_->left : emptyCondition(); }
const Condition& Condition::right() const { return node_ ? node_->right : emptyCondition(); }

QString Condition::toText() const { return textOf(*this, Kind::Empty); }

// An empty operand yields the other one unchanged, so folding conditions onto an empty start adds
// no nodes; two empties give empty.
Condition operator&&(const Condition& a, const Condition& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    auto node = std::make_shared<Condition::Node>();
    node->kind = Condition::Kind::And;
    node->left = a;
    node->right = b;
    Condition c;
    c.node_ = std::move(node);
    return c;
}

Condition operator||(const Condition& a, const Condition& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    auto node = std::make_shared<Condition::Node>();
    node->kind = Condition::Kind::Or;
    node->left = a;
    node->right = b;
    Condition c;
    c.node_ = std::move(node);
    return c;
}

Condition eq(const QString& f, const Value& v) { return Condition::compare(f, Op::Equal, v); }
Condition ne(const QString& f, const Value& v) { return Condition::compare(f, Op::NotEqual, v); }
Condition lt(const QString& f, const Value& v) { return Condition::compare(f, Op::Less, v); }
Condition le(const QString& f, const Value& v) { return Condition::compare(f, Op::LessEqual, v); }
Condition gt(const QString& f, const Value& v) { return Condition::compare(f, Op::Greater, v); }
Condition ge(const QString& f, const Value& v) { return Condition::compare(f, Op::GreaterEqual, v); }
Condition like(const QString& f, const QString& pattern) { return Condition::compare(f, Op::Like, Value(pattern)); }
Condition isNull(const QString& f) { return Condition::compare(f, Op::IsNull); }
Condition isNotNull(const QString& f) { return Condition::compare(f, Op::IsNotNull); }

QString opText(Op op)
{
    switch (op) {
    case Op::Equal: return QStringLiteral("=");
    case Op::NotEqual: return QStringLiteral("<>");
    case Op::Less: return QStringLiteral("<");
    case Op::LessEqual: return QStringLiteral("<=");
    case Op::Greater: return QStringLiteral(">");
    case Op::GreaterEqual: return QStringLiteral(">=");
    case Op::Like: return QStringLiteral("LIKE");
    case Op::IsNull: return QStringLiteral("IS NULL");
    case Op::IsNotNull: return QStringLiteral("IS NOT NULL");
    }
    return QString();
}

QString sortText(const SortList& order)
{
    QStringList parts;
    for (const Sort& s : order)
        parts << s.field.trimmed() + (s.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return parts.join(QStringLiteral(", "));
}

// Each clause begins with a space; an empty selection gives empty text.
QString Selection::toText() const
{
    QString text;
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.toText();
    if (!order.isEmpty())
        text += QStringLiteral(" ORDER BY ") + sortText(order);
    return text;
}

namespace detail {

// Doubles embedded double quotes: a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString quoted;
    quoted.reserve(name.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : name) {
        quoted += c;
        if (c == QLatin1Char('"'))
            quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

// Values as stored: booleans as -1 or 0, currency as its scaled integer, dates through
// dateToStorage; other kinds pass unchanged.
Value storageForm(const Value& v)
{
    switch (v.kind()) {
    case Value::Bool: return Value(qint64(v.toBool() ? -1 : 0));
    case Value::Currency: return Value(qint64(v.toCurrencyScaled()));
    case Value::Date: return Value(dateToStorage(v.toDate(), v.toTime()));
    default: return v;
    }
}

namespace {

bool isTextType(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

ColumnRef resolveOrThrow(const ColumnResolver& resolve, const QString& field)
{
    std::optional<ColumnRef> ref = resolve(field);
    if (!ref)
        raise(UnknownField, field);
    return *ref;
}

// Untyped columns and Null pass through. A value that cannot become the column's type is reported
// as CriteriaTypeMismatch on the field, not as the coercion's own error.
Value typedValue(const ColumnRef& ref, const Value& v, const QString& field)
{
    if (!ref.typed || v.isNull())
        return v;
    try {
        return coerce(v, ref.type, field);
    } catch (const Error&) {
        raise(CriteriaTypeMismatch, field);
    }
}

// A column as comparisons and orderings name it: text in the collation its indexes are
// built in, so that they serve; a column of unknown type in the Spanish collation.
QString comparedColumn(const ColumnRef& ref)
{
    if (!ref.typed)
        return ref.sql + QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    return orderTerm(ref.sql, ref.type);
}

QString sqlOp(Op op)
{
    switch (op) {
    case Op::NotEqual: return QStringLiteral("<>");
    default: return opText(op);
    }
}

} // namespace

QString orderTerm(const QString& quotedColumn, FieldType type)
{
    if (!isTextType(type))
        return quotedColumn;
    return quotedColumn + QStringLiteral(" COLLATE ") + QLatin1String(kIndexCollation);
}

// A field the table does not know is treated as Long, so it stays bare, without a collation.
QString orderTerm(const TableDef& table, const QString& field)
{
    const FieldDef* f = table.field(field);
    return orderTerm(quoteIdentifier(field), f ? f->type : FieldType::Long);
}

// Appends the SQL and its parameters in the same order as the ? marks. An empty condition renders
// as 1, which is always true. And and Or are fully bracketed, so nesting needs no precedence
// rules.
void renderCondition(const Condition& c, const ColumnResolver& resolve, QString& sql, ValueList& params)
{
    switch (c.kind()) {
    case Condition::Kind::Empty: sql += QStringLiteral("1"); return;
    case Condition::Kind::And:
    case Condition::Kind::Or:
        sql += QLatin1Char('(');
        renderCondition(c.left(), resolve, sql, params);
        sql += c.kind() == Condition::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        renderCondition(c.right(), resolve, sql, params);
        sql += QLatin1Char(')');
        return;
    case Condition::Kind::Compare: break;
    }
    const ColumnRef ref = resolveOrThrow(resolve, c.field());
    Op op = c.op();
    // Equal or not equal to Null becomes an IS test, since = Null is never true in SQL.
    if (op == Op::Equal && c.value().isNull())
        op = Op::IsNull;
    else if (op == Op::NotEqual && c.value().isNull())
        op = Op::IsNotNull;
    if (op == Op::IsNull || op == Op::IsNotNull) {
        sql += ref.sql + (op == Op::IsNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
        return;
    }
    if (c.value().isNull()) {
        sql += QStringLiteral("0"); // an ordering comparison with Null is never true
        return;
    }
    // LIKE goes through es_like, with the pattern bound as unconverted text, so the old engine's
    // wildcards apply and SQL's do not.
    if (op == Op::Like) {
        sql += QStringLiteral("es_like(") + ref.sql + QStringLiteral(", ?)");
        params.push_back(Value(c.value().toString()));
        return;
    }
    // Other comparisons bind the value coerced to the column's type and in its storage form, and
    // compare it against the column in its index collation.
    const Value v = typedValue(ref, c.value(), c.field());
    sql += comparedColumn(ref) + QLatin1Char(' ') + sqlOp(op) + QStringLiteral(" ?");
    params.push_back(storageForm(v));
}

// Terms without descending sort ascending, which is SQLite's default.
void renderOrder(const SortList& order, const ColumnResolver& resolve, QString& sql)
{
    bool first = true;
    for (const Sort& s : order) {
        const ColumnRef ref = resolveOrThrow(resolve, s.field.trimmed());
        if (!first)
            sql += QStringLiteral(", ");
        first = false;
        sql += comparedColumn(ref);
        if (s.descending)
            sql += QStringLiteral(" DESC");
    }
}

namespace {

void renderBeyond(const SortList& order, const ColumnResolver& resolve, const ValueList& values, const QString& rowid,
                  bool rowidDescending, qint64 key, QString& sql, ValueList& params);

} // namespace

// Instead of one nested predicate, this lists disjoint ranges whose union is everything after the
// row, each as its own SqlPart with a lead bound. For c1 ascending at Ana and c2 descending at 30,
// with row id 7: c1 > Ana; c1 = Ana AND c2 < 30; c1 = Ana AND c2 IS NULL; c1 = Ana AND c2 = 30 AND
// rowid > 7.
std::vector<SqlPart> afterRanges(const SortList& order, const ColumnResolver& resolve, const ValueList& values,
                                 const QString& rowid, qint64 key)
{
    // Rows whose first k terms equal the row's and whose next term comes after it, for each
    // k, then rows equal in every term with a greater row id; a descending term's "after" is
    // two ranges, the smaller values and the Nulls it puts last.
    std::vector<SqlPart> parts;
    SqlPart equal{QStringLiteral("1"), {}};
    for (int i = 0; i < int(order.size()); ++i) {
        const ColumnRef ref = resolveOrThrow(resolve, order[i].field.trimmed());
        const QString c = comparedColumn(ref);
        const Value& v = values[size_t(i)];
        // Each range starts from the equalities gathered so far. Its lead bound is the first
        // term's own bound when i is 0, and otherwise the equalities' lead.
        auto add = [&](const QString& term, bool bound, LeadBound lead) {
            SqlPart p{equal.sql + QStringLiteral(" AND ") + term, equal.params, i == 0 ? lead : equal.lead};
            if (bound)
                p.params.push_back(v);
            parts.push_back(std::move(p));
        };
        // For a Null value in an ascending term, every non-Null value comes after it. In a
        // descending term Nulls are last, so only more Nulls follow and no range is added.
        if (v.isNull()) {
            if (!order[i].descending)
                add(c + QStringLiteral(" IS NOT NULL"), false, LeadBound::None);
            equal.sql += QStringLiteral(" AND ") + c + QStringLiteral(" IS NULL");
        } else {
            if (order[i].descending) {
                add(c + QStringLiteral(" < ?"), true, LeadBound::Below);
                add(c + QStringLiteral(" IS NULL"), false, LeadBound::None);
            } else {
                add(c + QStringLiteral(" > ?"), true, LeadBound::Above);
            }
            equal.sql += QStringLiteral(" AND ") + c + QStringLiteral(" = ?");
            equal.params.push_back(v);
            if (i == 0)
                equal.lead = LeadBound::Equal;
        }
    }
    equal.sql += QStringLiteral(" AND ") + rowid + QStringLiteral(" > ?");
    equal.params.push_back(Value(key));
    parts.push_back(std::move(equal));
    return parts;
}

void renderAfter(const SortList& order, const ColumnResolver& resolve, const ValueList& values, const QString& rowid,
                 qint64 key, QString& sql, ValueList& params)
{
    renderBeyond(order, resolve, values, rowid, false, key, sql, params);
}

SortList reversed(const SortList& order)
{
    SortList back = order;
    for (Sort& s : back)
        s.descending = !s.descending;
    return back;
}

void renderBefore(const SortList& order, const ColumnResolver& resolve, const ValueList& values, const QString& rowid,
                  qint64 key, QString& sql, ValueList& params)
{
    // Before a row is after it in the reversed order, Nulls included: SQLite puts them
    // first ascending and last descending.
    renderBeyond(reversed(order), resolve, values, rowid, true, key, sql, params);
}

namespace {

// One ascending term x at 5 with row id 9 gives (x >= ? AND (x > ? OR (x = ? AND rowid > ?))) with
// the parameters 5, 5, 5, 9. Each non-Null term binds its value twice, and every opened term is
// closed at the end.
void renderBeyond(const SortList& order, const ColumnResolver& resolve, const ValueList& values, const QString& rowid,
                  bool rowidDescending, qint64 key, QString& sql, ValueList& params)
{
    // For terms t1..tn then the row id: t1 after, or t1 equal and (t2 after, or ...), with
    // Null first in ascending order and last in descending order, as SQLite orders them.
    // The first term also bounds the range, so that an index on it is searched, not scanned.
    std::vector<QString> columns;
    columns.reserve(size_t(order.size()));
    for (const Sort& s : order) {
        const ColumnRef ref = resolveOrThrow(resolve, s.field.trimmed());
        columns.push_back(comparedColumn(ref));
    }
    sql += QLatin1Char('(');
    // No leading bound is written for a Null first value.
    if (!columns.empty() && !values[0].isNull()) {
        sql += order[0].descending ? QStringLiteral("(%1 <= ? OR %1 IS NULL)").arg(columns[0])
                                   : columns[0] + QStringLiteral(" >= ?");
        params.push_back(values[0]);
        sql += QStringLiteral(" AND ");
    }
    int open = 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString& c = columns[size_t(i)];
        const Value& v = values[size_t(i)];
        // After a Null in a descending term only other Nulls qualify, so the 0 leaves just the
        // equal branch; in an ascending term any non-Null value does.
        if (v.isNull()) {
            sql += order[i].descending ? QStringLiteral("(0 OR (%1 IS NULL AND ").arg(c)
                                       : QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND ").arg(c);
        } else {
            sql += order[i].descending ? QStringLiteral("((%1 < ? OR %1 IS NULL) OR (%1 = ? AND ").arg(c)
                                       : QStringLiteral("(%1 > ? OR (%1 = ? AND ").arg(c);
            params.push_back(v);
            params.push_back(v);
        }
        ++open;
    }
    sql += rowid + (rowidDescending ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
    params.push_back(Value(key));
    for (int i = 0; i < open; ++i)
        sql += QStringLiteral("))");
    sql += QLatin1Char(')');
}

} // namespace

namespace {

// Integers and currencies compare exactly as integers, with an integer multiplied by 10000 to sit
// beside a currency's scaled value; a Double on either side compares both as doubles. Two dates
// compare as date-times. A number sorts before any non-number, and everything else compares as
// storage-form text in the collation.
int compareForEval(const Value& a, const Value& b)
{
    const bool an = a.isNumeric(), bn = b.isNumeric();
    if (an && bn) {
        if (a.kind() != Value::Double && b.kind() != Value::Double) {
            const qint64 x = a.kind() == Value::Currency ? a.toCurrencyScaled() : a.toInt64() * 10000;
            const qint64 y = b.kind() == Value::Currency ? b.toCurrencyScaled() : b.toInt64() * 10000;
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.kind() == Value::Date && b.kind() == Value::Date) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (an != bn)
        return an ? -1 : 1; // numbers sort before text, as in the database
    return compareText(storageForm(a).toString(), storageForm(b).toString());
}

} // namespace

// Tests one row in memory under the rules renderCondition gives the database: Null satisfies only
// the IS tests, never a comparison or LIKE, and LIKE matches the cell's storage-form text.
bool evaluateCondition(const Condition& c, const ColumnResolver& resolve, const ValueList& row)
{
    switch (c.kind()) {
    case Condition::Kind::Empty: return true;
    case Condition::Kind::And:
        return evaluateCondition(c.left(), resolve, row) && evaluateCondition(c.right(), resolve, row);
    case Condition::Kind::Or:
        return evaluateCondition(c.left(), resolve, row) || evaluateCondition(c.right(), resolve, row);
    case Condition::Kind::Compare: break;
    }
    const ColumnRef ref = resolveOrThrow(resolve, c.field());
    // A column the row lacks reads as Null.
    const Value& cell = ref.index >= 0 && size_t(ref.index) < row.size() ? row[ref.index] : Value();
    Op op = c.op();
    if (op == Op::Equal && c.value().isNull())
        op = Op::IsNull;
    else if (op == Op::NotEqual && c.value().isNull())
        op = Op::IsNotNull;
    if (op == Op::IsNull)
        return cell.isNull();
    if (op == Op::IsNotNull)
        return !cell.isNull();
    if (cell.isNull() || c.value().isNull())
        return false;
    if (op == Op::Like)
        return likeMatch(storageForm(cell).toString(), c.value().toString());
    const Value v = typedValue(ref, c.value(), c.field());
    const int r = compareForEval(cell, v);
    switch (op) {
    case Op::Equal: return r == 0;
    case Op::NotEqual: return r != 0;
    case Op::Less: return r < 0;
    case Op::LessEqual: return r <= 0;
    case Op::Greater: return r > 0;
    case Op::GreaterEqual: return r >= 0;
    default: return false;
    }
}

} // namespace detail

} // namespace db
