#include "differential_run.h"

#include "differential_grid.h"

#include "platform/db/error.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace difftest {

namespace {

// A stored value as the program gives it.
db::Value given(const db::Value& stored, int col)
{
    if (!stored.isNull() && columns()[size_t(col)].kind == Kind::Date)
        return db::Value(QDate::fromString(stored.toString(), Qt::ISODate));
    return stored;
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

    void open() { rs_ = openSet(), reload(); }
    void step(const Step& s);
    void check();
    bool stopped() const { return stopped_; }
    void close() { rs_.close(); }

private:
    enum class State { Bof, Eof, At, Deleted };

    int size() const { return int(m_.ids.size()); }
    int indexOf(qint64 id) const
    {
        const auto it = std::find(m_.ids.begin(), m_.ids.end(), id);
        return it == m_.ids.end() ? -1 : int(it - m_.ids.begin());
    }
    bool onGone() const { return state_ == State::At && m_.gone.count(m_.ids[size_t(at_)]); }
    db::Recordset openSet();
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
    qint64 write(const Step& s, qint64 id);
    struct GridSet;
    std::unique_ptr<GridSet> showGrid(Step::Grid how);
    void readGrid(GridSet& g, const Written& w);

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
    SetModel m_;
    State state_ = State::Bof;
    int at_ = 0;
    std::optional<qint64> lastChanged_;
    std::unordered_set<qint64> changedElsewhere_, deletedElsewhere_;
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
    m_ = SetModel{t_.ids(whereSql(), orderSql()), {}, {}, {}, c_.opening == Opening::SqlText};
    state_ = m_.ids.empty() ? State::Bof : State::At;
    at_ = 0;
}

db::Recordset CaseRun::openSet()
{
    db::Database& db = t_.db();
    const db::Condition where = c_.filtered ? condition(c_.where) : db::Condition();
    db::Recordset rs;
    switch (c_.opening) {
    case Opening::Where: rs = db.openRecordset("T", where, sortOf(c_.order)); break;
    case Opening::Derived:
        rs = db.openRecordset("T");
        if (c_.filtered)
            rs = rs.filtered(where);
        if (!c_.order.empty())
            rs = rs.sorted(sortOf(c_.order));
        break;
    case Opening::SqlText: {
        const SqlPart w = whereSql();
        QString sql = QStringLiteral("SELECT * FROM T");
        if (c_.filtered)
            sql += QStringLiteral(" WHERE ") + w.sql;
        sql += QStringLiteral(" ORDER BY ") + (c_.order.empty() ? QString() : sqlOf(c_.order) + QStringLiteral(", "))
            + QStringLiteral("ID");
        rs = db.openRecordset(sql, db::RecordsetType::Dynaset, w.params);
        break;
    }
    case Opening::Table:
        rs = db.openRecordset("T", db::RecordsetType::Table);
        if (c_.index >= 0)
            rs.setIndex(QString::fromLatin1(indexes()[size_t(c_.index)].name));
        break;
    }
    return rs;
}

void CaseRun::check()
{
    const bool empty = m_.ids.empty();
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
    const qint64 id = m_.ids[size_t(at_)];
    if (m_.gone.count(id)) {
        expectError([&] { rs_.value("ID"); }, "reading a row deleted elsewhere", db::RecordDeleted);
        return;
    }
    // A row found or sought may be current before the set has read its place.
    if (!reachedBySearch_)
        m_.held.insert(id);
    expectRow(rs_, t_, id, QStringLiteral("the current row (at %1 of %2)").arg(at_).arg(size()));
}

void CaseRun::step(const Step& s)
{
    const int n = size();
    // A row found or sought stands where its values put it until the set reads its place:
    // counting, taking its bookmark and adding a row leave it so.
    if (s.kind != Step::Count && s.kind != Step::Mark && s.kind != Step::Add)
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
        try {
            slots_[s.slot] = Slot{rs_.bookmark(), m_.ids[size_t(at_)], true};
        } catch (const db::Error& e) {
            if (!onGone() || e.number() != db::RecordDeleted)
                throw;
        }
        return;
    case Step::GoToMark: {
        const Slot& slot = slots_[s.slot];
        if (!slot.set)
            return;
        if (deletedElsewhere_.count(slot.id)) {
            // The bookmark of a row deleted elsewhere fails, leaving the current row, or
            // leads to a row that reads as deleted.
            try {
                rs_.setBookmark(slot.bookmark);
            } catch (const db::Error&) {
                return;
            }
            const int p = rs_.absolutePosition();
            if (p < 0 || p >= size() || !m_.gone.count(m_.ids[size_t(p)]))
                throw Mismatch{QStringLiteral("the bookmark of ID %1, deleted elsewhere, leads to position %2")
                                   .arg(slot.id)
                                   .arg(p)};
            moveTo(p);
            return;
        }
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
            id = m_.ids[size_t(p)];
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
        if (matches.count(m_.ids[size_t(i)])) {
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
                                found >= 0 ? QStringLiteral("ID %1 at %2").arg(m_.ids[size_t(found)]).arg(found)
                                           : QStringLiteral("nothing"))};
    if (found >= 0)
        moveTo(found);
}

void CaseRun::seek(const Step& s)
{
    const int p = s.place.resolve(size());
    if (p < 0 || p >= size())
        return;
    const std::optional<db::ValueList> row = t_.row(m_.ids[size_t(p)]);
    if (!row)
        return; // deleted elsewhere: no key to seek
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
    if (expected && m_.mayJoin.count(*expected)) {
        stopped_ = true; // a row written elsewhere the walk did not show: whether and where Seek shows it is open
        return;
    }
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
    auto change = [&] {
        rs_.edit();
        for (const Change& ch : s.changes)
            rs_.setValue(columnName(ch.col), ch.value);
        rs_.update();
    };
    if (onGone()) {
        expectError(change, "Edit and Update of a row deleted elsewhere", db::RecordDeleted);
        if (rs_.editMode() != db::EditMode::None)
            rs_.cancelUpdate();
        return;
    }
    const qint64 id = m_.ids[size_t(at_)];
    t_.touch(id);
    change();
    lastChanged_ = id;
}

void CaseRun::add(const Step& s)
{
    const int n = size();
    rs_.addNew();
    for (const Change& ch : s.changes)
        rs_.setValue(columnName(ch.col), ch.value);
    rs_.update();
    const qint64 id = rs_.lastModified().key;
    lastChanged_ = id;
    m_.held.insert(id);
    int at = n;
    if (c_.opening == Opening::Table && c_.index >= 0) {
        std::vector<qint64> all = t_.ids({}, orderSql());
        const auto added = std::find(all.begin(), all.end(), id);
        if (added == all.end())
            throw Mismatch{QStringLiteral("the row added, ID %1, is not in the table").arg(id)};
        at = int(added - all.begin());
        all.erase(added);
        if (all != m_.ids) {
            stopped_ = true; // its place among rows kept out of the index's order is not settled
            return;
        }
        // A deleted row's place stays after the row added there.
        if ((state_ == State::At || state_ == State::Deleted) && at_ >= at)
            ++at_;
    }
    m_.ids.insert(m_.ids.begin() + at, id);
    // Update leaves the set where it stood: on a row, on a deleted row, or, with no current
    // row, before the new row when the set had none, however it became empty.
    if (n == 0 && state_ != State::Deleted)
        state_ = State::Bof;
}

void CaseRun::remove()
{
    if (state_ != State::At) {
        expectError([&] { rs_.remove(); }, "Delete without a current row");
        return;
    }
    if (onGone()) {
        expectError([&] { rs_.remove(); }, "Delete of a row deleted elsewhere", db::RecordDeleted);
        return;
    }
    t_.touch(m_.ids[size_t(at_)]);
    rs_.remove();
    m_.ids.erase(m_.ids.begin() + at_);
    state_ = State::Deleted;
}

// A grid on a fresh set of the case's opening, its first screen shown before a change elsewhere.
struct CaseRun::GridSet {
    db::Recordset rs;
    std::unique_ptr<Grid> grid;
    SetModel model;
    bool endFirst = false;
};

std::unique_ptr<CaseRun::GridSet> CaseRun::showGrid(Step::Grid how)
{
    auto g = std::make_unique<GridSet>();
    g->rs = openSet();
    g->model = SetModel{t_.ids(whereSql(), orderSql()), {}, {}, {}, c_.opening == Opening::SqlText};
    g->grid = std::make_unique<Grid>(g->rs);
    for (qint64 id : g->grid->drawTop())
        g->model.held.insert(id);
    g->endFirst = how == Step::Grid::EndFirst;
    return g;
}

void CaseRun::readGrid(GridSet& g, const Written& w)
{
    const QString which
        = g.endFirst ? QStringLiteral("a grid jumped to its end first") : QStringLiteral("a grid scrolled down");
    try {
        g.endFirst ? g.grid->jumpToEndThenUp() : g.grid->scrollDown();
        const std::vector<qint64> shown = g.grid->shown();
        const std::vector<qint64> walked = walk(g.rs, t_, changedElsewhere_);
        follow(g.model, w, walked, t_, whereSql());
        size_t i = 0;
        while (i < shown.size() && i < walked.size() && shown[i] == walked[i])
            ++i;
        if (i < shown.size() || i < walked.size())
            throw Mismatch{QStringLiteral("it shows %1 rows, its set's walk %2; at row %3 it shows %4, the walk %5")
                               .arg(shown.size())
                               .arg(walked.size())
                               .arg(i)
                               .arg(i < shown.size() ? rowText(shown[i]) : QStringLiteral("nothing"))
                               .arg(i < walked.size() ? rowText(walked[i]) : QStringLiteral("nothing"))};
    } catch (const Mismatch& m) {
        throw Mismatch{which + QStringLiteral(": ") + m.what};
    } catch (const db::Error& e) {
        throw Mismatch{which + QStringLiteral(": db::Error %1: %2").arg(e.number()).arg(e.description())};
    }
}

// Writes as `s` says; returns the row written (the new one for an insert).
qint64 CaseRun::write(const Step& s, qint64 id)
{
    if (s.writer == Step::ByOtherSet) {
        db::Recordset other = t_.db().openRecordset("T", db::eq("ID", s.action == Step::Action::Insert ? 0 : id));
        if (s.action == Step::Action::Delete) {
            other.remove();
            return id;
        }
        s.action == Step::Action::Insert ? other.addNew() : other.edit();
        for (const Change& ch : s.changes)
            other.setValue(columnName(ch.col), ch.value);
        other.update();
        return other.lastModified().key;
    }
    SqlPart sql;
    QStringList cols, marks;
    for (const Change& ch : s.changes) {
        cols << columnName(ch.col);
        marks << QStringLiteral("?");
        sql.params.push_back(Table::stored(ch.value, columns()[size_t(ch.col)].kind));
    }
    switch (s.action) {
    case Step::Action::Update:
        sql.sql = QStringLiteral("UPDATE T SET %1 = ? WHERE ID = ?").arg(cols.join(QStringLiteral(" = ?, ")));
        break;
    case Step::Action::Insert:
        sql.sql = QStringLiteral("INSERT INTO T (%1) VALUES (%2)")
                      .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        break;
    case Step::Action::Delete: sql.sql = QStringLiteral("DELETE FROM T WHERE ID = ?"); break;
    }
    if (s.action != Step::Action::Insert)
        sql.params.push_back(db::Value(id));
    s.writer == Step::BySql ? t_.execute(sql) : t_.executeOnSecond(sql);
    return s.action == Step::Action::Insert ? t_.lastId() : id;
}

// The set is then walked and held to what it keeps (differential_walk.h); the walk becomes
// the model, and the case goes on from the end of the set.
void CaseRun::elsewhere(const Step& s)
{
    qint64 id = 0;
    if (s.action != Step::Action::Insert) {
        const int p = s.place.resolve(size());
        if (s.outsideId)
            id = s.outsideId;
        else if (s.atCurrent && state_ == State::At)
            id = m_.ids[size_t(at_)];
        else if (p >= 0 && p < size())
            id = m_.ids[size_t(p)];
        if (!id || !t_.row(id))
            return; // no such row now
        t_.touch(id);
    }
    std::unique_ptr<GridSet> grid;
    if (s.grid != Step::Grid::None)
        grid = showGrid(s.grid);
    id = write(s, id);
    (s.action == Step::Action::Delete ? deletedElsewhere_ : changedElsewhere_).insert(id);
    if (state_ == State::At) {
        const qint64 current = m_.ids[size_t(at_)];
        // The current row keeps the values it was read with until the set moves: deleted
        // elsewhere, it reads as before or as deleted.
        if (m_.gone.count(current) || (s.action == Step::Action::Delete && current == id)) {
            try {
                expectEq(rs_.value("ID").toInt64(), current, "the current row, deleted elsewhere, read as before");
            } catch (const db::Error& e) {
                if (e.number() != db::RecordDeleted)
                    throw;
            }
        } else {
            expectEq(rs_.value("ID").toInt64(), current, "the current row's ID after a change elsewhere");
        }
    }
    const Written w{s.action, id};
    follow(m_, w, walk(rs_, t_, changedElsewhere_, s.walkBack), t_, whereSql());
    state_ = s.walkBack ? State::Bof : State::Eof;
    if (grid)
        readGrid(*grid, w);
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
