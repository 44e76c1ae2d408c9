#include "differential_run.h"

#include "platform/db/error.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace difftest {

namespace {

struct Mismatch {
    QString what;
};

// A stored value as the program gives it.
db::Value given(const db::Value& stored, int col)
{
    if (!stored.isNull() && columns()[size_t(col)].kind == Kind::Date)
        return db::Value(QDate::fromString(stored.toString(), Qt::ISODate));
    return stored;
}

bool same(const db::Value& shown, const db::Value& stored, Kind kind)
{
    if (shown.isNull() || stored.isNull())
        return shown.isNull() && stored.isNull();
    switch (kind) {
    case Kind::Long: return shown.toInt64() == stored.toInt64();
    case Kind::Double: return shown.toDouble() == stored.toDouble();
    case Kind::Date: return shown.toDate().toString(Qt::ISODate) == stored.toString();
    case Kind::Text: return shown.toString() == stored.toString();
    }
    return false;
}

db::Op layerOp(CmpOp op)
{
    switch (op) {
    case CmpOp::Ge: return db::Op::GreaterEqual;
    case CmpOp::Gt: return db::Op::Greater;
    case CmpOp::Le: return db::Op::LessEqual;
    case CmpOp::Lt: return db::Op::Less;
    default: return db::Op::Equal;
    }
}

class CaseRun {
public:
    CaseRun(Table& t, const Case& c) : t_(t), c_(c) {}

    void open();
    void step(const Step& s);
    void check();
    bool stopped() const { return stopped_; }
    void close() { rs_.close(); }

private:
    enum class State { Bof, Eof, At, Deleted };

    int size() const { return int(ids_.size()); }
    int indexOf(qint64 id) const
    {
        const auto it = std::find(ids_.begin(), ids_.end(), id);
        return it == ids_.end() ? -1 : int(it - ids_.begin());
    }
    QString orderSql() const;
    SqlPart whereSql() const { return c_.filtered ? sqlOf(c_.where) : SqlPart{}; }
    void reload();
    void moveTo(int at) { state_ = State::At, at_ = at; }
    // The place of the current row among the model's, for the searches.
    int current() const { return state_ == State::Bof ? -1 : state_ == State::Eof ? size() : at_; }
    void find(const Step& s);
    void seek(const Step& s);
    void edit(const Step& s);
    void add(const Step& s);
    void remove();
    void elsewhere(const Step& s);

    template <typename T>
    void expectEq(const T& actual, const T& expected, const char* what)
    {
        if (!(actual == expected))
            throw Mismatch{QStringLiteral("%1 is %2, expected %3").arg(QLatin1String(what)).arg(actual).arg(expected)};
    }
    void expectError(const std::function<void()>& f, const char* what, int number = 0)
    {
        try {
            f();
        } catch (const db::Error& e) {
            if (number && e.number() != number)
                throw Mismatch{QStringLiteral("%1 raised %2 (%3), expected %4")
                                   .arg(QLatin1String(what))
                                   .arg(e.number())
                                   .arg(e.description())
                                   .arg(number)};
            return;
        }
        throw Mismatch{QStringLiteral("%1 gave no error").arg(QLatin1String(what))};
    }

    Table& t_;
    const Case& c_;
    db::Recordset rs_;
    std::vector<qint64> ids_;
    State state_ = State::Bof;
    int at_ = 0;
    bool ordered_ = true; // a Table set's rows are still in its index's order
    std::optional<qint64> lastChanged_;
    std::unordered_set<qint64> visited_; // rows the set has shown since it was read
    bool reachedBySearch_ = false;
    struct Slot {
        db::Bookmark bookmark;
        qint64 id = 0;
        bool set = false;
    } slots_[3];
    bool stopped_ = false;
};

QString CaseRun::orderSql() const
{
    if (c_.opening != Opening::Table)
        return sqlOf(c_.order);
    if (c_.index < 0)
        return {};
    QStringList parts;
    for (int f : indexes()[size_t(c_.index)].fields)
        parts << columnName(f);
    return parts.join(QStringLiteral(", "));
}

void CaseRun::reload()
{
    ids_ = t_.ids(whereSql(), orderSql());
    state_ = ids_.empty() ? State::Bof : State::At;
    at_ = 0;
    ordered_ = true;
    visited_.clear();
}

void CaseRun::open()
{
    db::Database& db = t_.db();
    const db::Condition where = c_.filtered ? condition(c_.where) : db::Condition();
    switch (c_.opening) {
    case Opening::Where: rs_ = db.openRecordset("T", where, sortOf(c_.order)); break;
    case Opening::Derived:
        rs_ = db.openRecordset("T");
        if (c_.filtered)
            rs_ = rs_.filtered(where);
        if (!c_.order.empty())
            rs_ = rs_.sorted(sortOf(c_.order));
        break;
    case Opening::SqlText: {
        const SqlPart w = whereSql();
        QString sql = QStringLiteral("SELECT * FROM T");
        if (c_.filtered)
            sql += QStringLiteral(" WHERE ") + w.sql;
        sql += QStringLiteral(" ORDER BY ") + (c_.order.empty() ? QString() : sqlOf(c_.order) + QStringLiteral(", "))
            + QStringLiteral("ID");
        rs_ = db.openRecordset(sql, db::RecordsetType::Dynaset, w.params);
        break;
    }
    case Opening::Table:
        rs_ = db.openRecordset("T", db::RecordsetType::Table);
        if (c_.index >= 0)
            rs_.setIndex(QString::fromLatin1(indexes()[size_t(c_.index)].name));
        break;
    }
    reload();
}

void CaseRun::check()
{
    const bool empty = ids_.empty();
    switch (state_) {
    case State::Bof:
        expectEq(rs_.bof(), true, "BOF");
        expectEq(rs_.eof(), empty, "EOF");
        return;
    case State::Eof:
        expectEq(rs_.eof(), true, "EOF");
        expectEq(rs_.bof(), empty, "BOF");
        return;
    case State::Deleted:
        expectEq(rs_.bof(), false, "BOF");
        expectEq(rs_.eof(), false, "EOF");
        expectError([&] { rs_.value("ID"); }, "reading the deleted row", db::RecordDeleted);
        return;
    case State::At: break;
    }
    expectEq(rs_.bof(), false, "BOF");
    expectEq(rs_.eof(), false, "EOF");
    const qint64 id = ids_[size_t(at_)];
    // A row found or sought may be current before the set has read its place.
    if (!reachedBySearch_)
        visited_.insert(id);
    const std::optional<db::ValueList> row = t_.row(id);
    if (!row)
        throw Mismatch{QStringLiteral("the model's row %1 is gone from the table").arg(id)};
    for (int i = 0; i < int(columns().size()); ++i) {
        const db::Value shown = rs_.value(columnName(i));
        if (!same(shown, (*row)[size_t(i)], columns()[size_t(i)].kind))
            throw Mismatch{QStringLiteral("field %1 of the current row shows %2, expected %3 (row ID %4 at %5 of %6)")
                               .arg(columnName(i), shown.toString(), (*row)[size_t(i)].toString())
                               .arg(id)
                               .arg(at_)
                               .arg(size())};
    }
}

void CaseRun::step(const Step& s)
{
    const int n = size();
    reachedBySearch_ = s.kind == Step::FindFirst || s.kind == Step::FindNext || s.kind == Step::FindLast
        || s.kind == Step::FindPrevious || s.kind == Step::Seek || s.kind == Step::GoToMark;
    switch (s.kind) {
    case Step::Count: expectEq(rs_.recordCount(), n, "RecordCount"); return;
    case Step::First:
    case Step::Last:
        if (n == 0) {
            expectError([&] { s.kind == Step::First ? rs_.moveFirst() : rs_.moveLast(); }, "a move in an empty set");
            state_ = State::Bof; // also after its last row was deleted: at both ends once a move is tried
            return;
        }
        s.kind == Step::First ? rs_.moveFirst() : rs_.moveLast();
        moveTo(s.kind == Step::First ? 0 : n - 1);
        return;
    case Step::Next:
        if (state_ == State::Eof || (n == 0 && state_ != State::Deleted)) {
            expectError([&] { rs_.moveNext(); }, "MoveNext at the end");
            return;
        }
        rs_.moveNext();
        {
            const int next = state_ == State::Deleted ? at_ : state_ == State::Bof ? 0 : at_ + 1;
            if (next < n)
                moveTo(next);
            else
                state_ = State::Eof;
        }
        return;
    case Step::Previous:
        if (state_ == State::Bof || (n == 0 && state_ != State::Deleted)) {
            expectError([&] { rs_.movePrevious(); }, "MovePrevious at the start");
            return;
        }
        rs_.movePrevious();
        {
            const int previous = state_ == State::Eof ? n - 1 : at_ - 1;
            if (previous >= 0)
                moveTo(previous);
            else
                state_ = State::Bof;
        }
        return;
    case Step::SetPosition: {
        const int p = s.place.resolve(n);
        if (p < 0 || p >= n) {
            expectError([&] { rs_.setAbsolutePosition(p); }, "a position out of the set");
            return;
        }
        rs_.setAbsolutePosition(p);
        moveTo(p);
        return;
    }
    case Step::Position: expectEq(rs_.absolutePosition(), state_ == State::At ? at_ : -1, "AbsolutePosition"); return;
    case Step::Mark:
        if (state_ != State::At) {
            expectError([&] { rs_.bookmark(); }, "a bookmark without a current row");
            return;
        }
        slots_[s.slot] = Slot{rs_.bookmark(), ids_[size_t(at_)], true};
        return;
    case Step::GoToMark: {
        const Slot& slot = slots_[s.slot];
        if (!slot.set)
            return;
        const int p = indexOf(slot.id);
        if (p < 0) {
            expectError([&] { rs_.setBookmark(slot.bookmark); }, "a bookmark of a row gone from the set");
            return;
        }
        rs_.setBookmark(slot.bookmark);
        moveTo(p);
        return;
    }
    case Step::FindFirst:
    case Step::FindNext:
    case Step::FindLast:
    case Step::FindPrevious: find(s); return;
    case Step::Seek: seek(s); return;
    case Step::Edit: edit(s); return;
    case Step::Add: add(s); return;
    case Step::Delete: remove(); return;
    case Step::Elsewhere: elsewhere(s); return;
    case Step::Requery:
        rs_.requery();
        reload();
        return;
    }
}

void CaseRun::find(const Step& s)
{
    Filter f = s.filter;
    if (s.byRow) {
        std::optional<qint64> id;
        if (s.lastChanged && lastChanged_)
            id = lastChanged_;
        else if (const int p = s.place.resolve(size()); p >= 0 && p < size())
            id = ids_[size_t(p)];
        const std::optional<db::ValueList> row = id ? t_.row(*id) : std::nullopt;
        if (!row)
            return; // no such row now: the step has nothing to look for
        const db::Value& v = (*row)[size_t(s.col)];
        f = Filter{Filter::Kind::Leaf, Term{s.col, v.isNull() ? CmpOp::IsNull : CmpOp::Eq, given(v, s.col), {}}, {}};
    }
    const std::unordered_set<qint64> matches = t_.matching(sqlOf(f));
    const bool forward = s.kind == Step::FindFirst || s.kind == Step::FindNext;
    int from = 0, to = size() - 1;
    if (s.kind == Step::FindNext)
        from = state_ == State::Deleted ? at_ : current() + 1;
    else if (s.kind == Step::FindPrevious)
        to = current() - 1;
    int found = -1;
    for (int i = forward ? from : to; i >= from && i <= to; i += forward ? 1 : -1)
        if (matches.count(ids_[size_t(i)])) {
            found = i;
            break;
        }
    const db::Condition cond = condition(f);
    bool result = false;
    switch (s.kind) {
    case Step::FindFirst: result = rs_.findFirst(cond); break;
    case Step::FindNext: result = rs_.findNext(cond); break;
    case Step::FindLast: result = rs_.findLast(cond); break;
    default: result = rs_.findPrevious(cond); break;
    }
    if (result != (found >= 0) || rs_.noMatch() != (found < 0))
        throw Mismatch{QStringLiteral("%1 (%2) found %3, expected %4")
                           .arg(describe(s), textOf(f), result ? QStringLiteral("a row") : QStringLiteral("nothing"),
                                found >= 0 ? QStringLiteral("ID %1 at %2").arg(ids_[size_t(found)]).arg(found)
                                           : QStringLiteral("nothing"))};
    if (found >= 0)
        moveTo(found);
}

void CaseRun::seek(const Step& s)
{
    const int p = s.place.resolve(size());
    if (p < 0 || p >= size())
        return;
    const std::optional<db::ValueList> row = t_.row(ids_[size_t(p)]);
    const std::vector<int>& fields = indexes()[size_t(c_.index)].fields;
    db::ValueList key;
    for (int i = 0; i < s.keyFields; ++i)
        key.push_back(given((*row)[size_t(fields[size_t(i)])], fields[size_t(i)]));
    // Plain SQLite: the key compared field by field, the first row in the index's order
    // (the last for < and <=).
    const bool backward = s.seekOp == CmpOp::Le || s.seekOp == CmpOp::Lt;
    SqlPart where;
    QStringList alternatives;
    for (int j = 0; j < s.keyFields; ++j) {
        if (s.seekOp == CmpOp::Eq && j < s.keyFields - 1)
            continue;
        QStringList all;
        for (int i = 0; i <= j; ++i) {
            const bool last = i == j;
            const CmpOp op = !last || s.seekOp == CmpOp::Eq ? CmpOp::Eq
                : j == s.keyFields - 1                      ? s.seekOp
                : backward                                  ? CmpOp::Lt
                                                            : CmpOp::Gt;
            static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
            all << columnName(fields[size_t(i)]) + QLatin1Char(' ') + QLatin1String(ops[int(op)])
                    + QStringLiteral(" ?");
            where.params.push_back(Table::stored(key[size_t(i)], columns()[size_t(fields[size_t(i)])].kind));
        }
        alternatives << QLatin1Char('(') + all.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    where.sql = alternatives.join(QStringLiteral(" OR "));
    QStringList order;
    for (int f : fields)
        order << columnName(f) + (backward ? QStringLiteral(" DESC") : QString());
    order << (backward ? QStringLiteral("ID DESC") : QStringLiteral("ID"));
    const std::optional<qint64> expected = t_.first(where, order.join(QStringLiteral(", ")));
    const bool result = rs_.seek(layerOp(s.seekOp), key);
    if (result != bool(expected) || rs_.noMatch() != !expected)
        throw Mismatch{QStringLiteral("%1 found %2, expected %3")
                           .arg(describe(s), result ? QStringLiteral("a row") : QStringLiteral("nothing"),
                                expected ? QStringLiteral("ID %1").arg(*expected) : QStringLiteral("nothing"))};
    if (expected) {
        const int at = indexOf(*expected);
        if (at < 0)
            throw Mismatch{QStringLiteral("Seek found ID %1, which the model lacks").arg(*expected)};
        moveTo(at);
    }
}

void CaseRun::edit(const Step& s)
{
    if (state_ != State::At) {
        expectError([&] { rs_.edit(); }, "Edit without a current row");
        return;
    }
    const qint64 id = ids_[size_t(at_)];
    rs_.edit();
    for (const Change& ch : s.changes)
        rs_.setValue(columnName(ch.col), ch.value);
    t_.touch(id);
    rs_.update();
    lastChanged_ = id;
    if (c_.index >= 0)
        for (const Change& ch : s.changes) {
            const std::vector<int>& fields = indexes()[size_t(c_.index)].fields;
            if (std::find(fields.begin(), fields.end(), ch.col) != fields.end())
                ordered_ = false;
        }
}

void CaseRun::add(const Step& s)
{
    const int n = size();
    if (n == 0)
        return; // where an empty set stands after AddNew is not settled
    rs_.addNew();
    for (const Change& ch : s.changes)
        rs_.setValue(columnName(ch.col), ch.value);
    rs_.update();
    const qint64 id = rs_.lastModified().key;
    lastChanged_ = id;
    int at = n;
    if (c_.opening == Opening::Table && c_.index >= 0) {
        if (!ordered_) {
            stopped_ = true; // its place among rows kept out of order is not settled
            return;
        }
        const std::vector<qint64> all = t_.ids({}, orderSql());
        at = int(std::find(all.begin(), all.end(), id) - all.begin());
        if (all.size() != ids_.size() + 1)
            throw Mismatch{
                QStringLiteral("the table holds %1 rows, the model %2").arg(all.size()).arg(ids_.size() + 1)};
        // A deleted row's place stays after the row added there.
        if ((state_ == State::At || state_ == State::Deleted) && at_ >= at)
            ++at_;
    }
    ids_.insert(ids_.begin() + at, id);
}

void CaseRun::remove()
{
    if (state_ != State::At) {
        expectError([&] { rs_.remove(); }, "Delete without a current row");
        return;
    }
    t_.touch(ids_[size_t(at_)]);
    rs_.remove();
    ids_.erase(ids_.begin() + at_);
    state_ = State::Deleted;
}

void CaseRun::elsewhere(const Step& s)
{
    qint64 changed = 0;
    if (s.writer == Step::AddedBySql) {
        SqlPart insert;
        QStringList cols, marks;
        for (const Change& ch : s.changes) {
            cols << columnName(ch.col);
            marks << QStringLiteral("?");
            insert.params.push_back(Table::stored(ch.value, columns()[size_t(ch.col)].kind));
        }
        insert.sql = QStringLiteral("INSERT INTO T (%1) VALUES (%2)")
                         .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        t_.execute(insert);
        changed = *t_.first({QStringLiteral("1"), {}}, QStringLiteral("ID DESC"));
    } else {
        const int p = s.place.resolve(size());
        if (p < 0 || p >= size())
            return;
        changed = ids_[size_t(p)];
        t_.touch(changed);
        if (s.writer == Step::BySql) {
            SqlPart update;
            QStringList sets;
            for (const Change& ch : s.changes) {
                sets << columnName(ch.col) + QStringLiteral(" = ?");
                update.params.push_back(Table::stored(ch.value, columns()[size_t(ch.col)].kind));
            }
            update.sql = QStringLiteral("UPDATE T SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", ")));
            update.params.push_back(db::Value(changed));
            t_.execute(update);
        } else {
            db::Recordset other = t_.db().openRecordset("T", db::eq("ID", changed));
            other.edit();
            for (const Change& ch : s.changes)
                other.setValue(columnName(ch.col), ch.value);
            other.update();
            other.close();
        }
    }
    // Every other row keeps its place and shows once. The row written elsewhere keeps its
    // place when the set holds it (a set on SQL text holds every row from opening; any set
    // the rows it has shown) and may show a second time in a sorted set or a Table set on an
    // index; a row the set did not hold shows at most once, and a set on SQL text shows no
    // row added elsewhere.
    stopped_ = true;
    if (state_ == State::At)
        expectEq(rs_.value("ID").toInt64(), ids_[size_t(at_)], "the current row's ID after a change elsewhere");
    std::vector<qint64> walked;
    try {
        rs_.moveFirst();
    } catch (const db::Error& e) {
        if (e.number() != db::NoCurrentRecord)
            throw;
    }
    for (; !rs_.eof(); rs_.moveNext())
        walked.push_back(rs_.value("ID").toInt64());
    expectEq(rs_.recordCount(), int(walked.size()), "RecordCount after a walk");
    std::unordered_set<qint64> once;
    std::vector<int> shownAfter; // each time the changed row shows: how many other rows come before it
    for (qint64 id : walked) {
        if (id == changed)
            shownAfter.push_back(int(once.size()));
        else if (!once.insert(id).second)
            throw Mismatch{
                QStringLiteral("the walk shows ID %1 twice (changed elsewhere: ID %2)").arg(id).arg(changed)};
    }
    const bool ordered = !c_.order.empty() || (c_.opening == Opening::Table && c_.index >= 0);
    const int place = indexOf(changed);
    const bool held = s.writer == Step::AddedBySql ? false : c_.opening == Opening::SqlText || visited_.count(changed);
    if (int(shownAfter.size()) > (ordered && s.writer != Step::AddedBySql ? 2 : 1))
        throw Mismatch{
            QStringLiteral("the row changed elsewhere, ID %1, shows %2 times").arg(changed).arg(shownAfter.size())};
    if (held && std::find(shownAfter.begin(), shownAfter.end(), place) == shownAfter.end())
        throw Mismatch{QStringLiteral("the row changed elsewhere, ID %1, held by the set, left its place %2")
                           .arg(changed)
                           .arg(place)};
    if (s.writer == Step::AddedBySql && c_.opening == Opening::SqlText && !shownAfter.empty())
        throw Mismatch{QStringLiteral("a set on SQL text shows ID %1, added elsewhere").arg(changed)};
    std::vector<qint64> expected = ids_;
    std::erase(expected, changed);
    std::erase(walked, changed);
    if (walked != expected) {
        size_t i = 0;
        while (i < walked.size() && i < expected.size() && walked[i] == expected[i])
            ++i;
        throw Mismatch{
            QStringLiteral("after a change elsewhere to ID %1 the walk differs from position %2: ID %3, expected ID %4 "
                           "(%5 rows, expected %6)")
                .arg(changed)
                .arg(i)
                .arg(i < walked.size() ? walked[i] : -1)
                .arg(i < expected.size() ? expected[i] : -1)
                .arg(walked.size())
                .arg(expected.size())};
    }
}

} // namespace

Outcome run(Table& table, const Case& c, const std::vector<bool>& kept)
{
    Outcome out;
    CaseRun r(table, c);
    try {
        r.open();
        r.check();
        for (size_t i = 0; i < c.steps.size() && !r.stopped(); ++i) {
            if (!kept.empty() && !kept[i])
                continue;
            out.step = int(i);
            r.step(c.steps[i]);
            if (!r.stopped())
                r.check();
        }
    } catch (const Mismatch& m) {
        out.failed = true;
        out.message = m.what;
    } catch (const db::Error& e) {
        out.failed = true;
        out.message = QStringLiteral("db::Error %1: %2").arg(e.number()).arg(e.description());
    } catch (const std::exception& e) {
        out.failed = true;
        out.message = QStringLiteral("plain SQLite: %1").arg(QString::fromStdString(e.what()));
    }
    try {
        r.close();
    } catch (const db::Error& e) {
        if (!out.failed)
            out = Outcome{true, -1, QStringLiteral("closing the set: %1").arg(e.description())};
    }
    table.restore();
    return out;
}

} // namespace difftest
