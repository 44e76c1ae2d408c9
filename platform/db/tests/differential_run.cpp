#include "differential_run.h"

#include "differential_grid.h"

#include "platform/db/error.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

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

    void open() { rs_ = openSet(), reload(), unread_ = c_.fresh >= 0; }
    void step(const Step& s);
    void check();
    bool stopped() const { return stopped_; }
    void close() { rs_.close(); }
    void count(Outcome& o) const { o.unplaced = unplaced_, o.placed = placed_, o.open = open_; }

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
    // The current row as it stood before it was changed elsewhere with steps to follow.
    struct Found {
        qint64 id;
        int at;
        db::ValueList before;
        bool mayFloat;                   // the model cannot tell that the set has read its place
        std::vector<qint64> orderBefore; // then: the statement's rows (when mayFloat)
        std::optional<qint64> held;      // a row the set holds, written with it
    };
    std::optional<qint64> heldBeside(const Step& s, const Found& f);
    void writeHeld(const Step& s, const Found& f);
    // A set that has read nothing (Case::fresh): the rows beside the found one, written too.
    using Beside = std::vector<std::pair<qint64, db::ValueList>>; // with their values before
    Beside writtenBeside(const Step& s, const Found& f) const;
    void writeBeside(const Step& s, const Found& f, qint64 id);
    bool freshOrder(const Step& s, Found& f, const Beside& beside);
    bool stepsAfter(const Step& s, const Found& f); // false: the set's rows are open until walked
    void leftAfter(const Step& s, const Found& f);
    void movedAfter(const Step& s, const Found& f, int lo, int hi);
    std::optional<qint64> shown();
    // The set moved: the row it reaches shows as it stands, whoever wrote it.
    void moved();
    // A search looked at the file; one that found nothing left the current row as it was read.
    void afterJump(bool moved);
    qint64 shownAs(qint64 id) const { return m_.gone.count(id) ? kDeletedRow : id; }
    void expectCurrent(qint64 id, const QString& which);
    void expectAsItWas(qint64 id, const QString& which);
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
    // A fresh case's set, asked nothing since opening but by a finder that found its row: it
    // has read nothing.
    bool unread_ = false;
    // A current row changed elsewhere may still read as it was until the set moves.
    struct Stale {
        std::vector<db::ValueList> rows; // as it was before each change
    };
    std::unordered_map<qint64, Stale> stale_;
    int unplaced_ = 0, placed_ = 0, open_ = 0;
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
    if (rs_.noMatch())
        unread_ = false;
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
    const QString which = QStringLiteral("the current row (at %1 of %2)").arg(at_).arg(size());
    if (m_.gone.count(id)) {
        if (!stale_.count(id)) {
            expectError([&] { rs_.value("ID"); }, "reading a row deleted elsewhere", db::RecordDeleted);
            return;
        }
        try {
            expectAsItWas(id, which + QStringLiteral(", deleted elsewhere, read as it was"));
        } catch (const db::Error& e) {
            if (e.number() != db::RecordDeleted)
                throw;
        }
        return;
    }
    // A row found or sought may be current before the set has read its place.
    if (!reachedBySearch_)
        m_.held.insert(id);
    expectCurrent(id, which);
}

void CaseRun::expectCurrent(qint64 id, const QString& which)
{
    if (!stale_.count(id)) {
        expectRow(rs_, t_, id, which);
        return;
    }
    try {
        expectRow(rs_, t_, id, which);
    } catch (const Mismatch&) {
        expectAsItWas(id, which + QStringLiteral(", changed elsewhere, read as it was"));
    }
}

void CaseRun::expectAsItWas(qint64 id, const QString& which)
{
    const std::vector<db::ValueList>& rows = stale_.at(id).rows;
    for (size_t i = 0;; ++i) {
        try {
            expectRow(rs_, rows[i], which);
            return;
        } catch (const Mismatch&) {
            if (i + 1 == rows.size())
                throw;
        }
    }
}

void CaseRun::moved() { stale_.clear(); }

void CaseRun::afterJump(bool moved)
{
    if (moved)
        stale_.clear();
}

void CaseRun::step(const Step& s)
{
    // Any other step reads the set (the check skipped after opening comes first), as does a
    // change elsewhere of a current row no finder found.
    const bool finds = s.kind == Step::FindFirst || s.kind == Step::FindNext || s.kind == Step::FindLast
        || s.kind == Step::FindPrevious || s.kind == Step::Seek || (s.kind == Step::GoToMark && s.otherSet);
    if (unread_ && (s.kind == Step::Elsewhere ? !reachedBySearch_ : !finds)) {
        unread_ = false;
        check();
    }
    const int n = size();
    // A row found or sought stands where its values put it until the set reads its place:
    // counting, taking its bookmark, adding a row and a position out of the set leave it so
    // (whether reading toward that position read its place is the layer's to choose).
    const bool outOfSet = s.kind == Step::SetPosition && (s.place.resolve(n) < 0 || s.place.resolve(n) >= n);
    if (s.kind != Step::Count && s.kind != Step::Mark && s.kind != Step::Add && !outOfSet)
        reachedBySearch_ = s.kind == Step::FindFirst || s.kind == Step::FindNext || s.kind == Step::FindLast
            || s.kind == Step::FindPrevious || s.kind == Step::Seek || s.kind == Step::GoToMark;
    // The set moves (searches: see afterJump).
    switch (s.kind) {
    case Step::Next:
    case Step::Previous: moved(); break;
    case Step::First:
    case Step::Last:
    case Step::Requery: stale_.clear(); break;
    case Step::SetPosition:
        if (const int p = s.place.resolve(n); p >= 0 && p < n)
            stale_.clear();
        break;
    case Step::GoToMark:
        if (slots_[s.slot].set || s.otherSet)
            stale_.clear();
        break;
    default: break;
    }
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
        if (s.otherSet) {
            const int p = s.place.resolve(n);
            if (p < 0 || p >= n || !t_.row(m_.ids[size_t(p)]))
                return;
            const qint64 id = m_.ids[size_t(p)];
            slots_[s.slot] = Slot{t_.db().openRecordset("T", db::eq("ID", id)).bookmark(), id, true};
        }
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
    afterJump(found >= 0);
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
    afterJump(result);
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
        expectError([&] { rs_.edit(); }, "Edit without a current row",
                    state_ == State::Deleted ? db::RecordDeleted : 0);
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
    std::optional<Found> found;
    if (s.action != Step::Action::Insert) {
        const int p = s.place.resolve(size());
        if (s.outsideId)
            id = s.outsideId;
        else if (s.atCurrent && state_ == State::At)
            id = m_.ids[size_t(at_)];
        else if (p >= 0 && p < size())
            id = m_.ids[size_t(p)];
        const std::optional<db::ValueList> row = id ? t_.row(id) : std::nullopt;
        if (!row)
            return; // no such row now
        t_.touch(id);
        if (!s.then.empty() && s.atCurrent && !s.outsideId && state_ == State::At) {
            found = Found{id, at_, *row, !m_.held.count(id) && !m_.sqlText, {}, {}};
            if (found->mayFloat)
                found->orderBefore = t_.ids(whereSql(), orderSql());
        }
    }
    std::unique_ptr<GridSet> grid;
    if (s.grid != Step::Grid::None)
        grid = showGrid(s.grid);
    if (found && s.held != Step::Held::None && !s.beside)
        found->held = heldBeside(s, *found);
    if (found && found->held && s.heldFirst)
        writeHeld(s, *found);
    const bool fresh = std::exchange(unread_, false);
    const Beside beside = found && fresh ? writtenBeside(s, *found) : Beside();
    for (const auto& [row, values] : beside)
        if (s.heldFirst)
            writeBeside(s, *found, row);
    id = write(s, id);
    (s.action == Step::Action::Delete ? deletedElsewhere_ : changedElsewhere_).insert(id);
    if (found && found->held && !s.heldFirst)
        writeHeld(s, *found);
    for (const auto& [row, values] : beside)
        if (!s.heldFirst)
            writeBeside(s, *found, row);
    if (state_ == State::At) {
        const qint64 current = m_.ids[size_t(at_)];
        // The current row keeps the values it was read with until the set moves: deleted
        // elsewhere, or taken out of the filter before its place was read, it reads as before
        // or as deleted.
        const bool left = s.action == Step::Action::Delete || (found && found->mayFloat && !t_.meets(whereSql(), id));
        if (m_.gone.count(current) || (left && current == id)) {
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
    if (found && fresh && !freshOrder(s, *found, beside)) {
        ++open_; // the rows beside it sort next to its values as found: the set is walked at once
        found.reset();
    }
    const Written w{s.action, id};
    if (found && stepsAfter(s, *found) && s.noWalk) {
        // The model knows the set's rows: the case goes on from there. A row taken out of the
        // set may come back into it by a later change.
        if (s.action == Step::Action::Update && indexOf(id) < 0)
            m_.mayJoin.insert(id);
        if (grid)
            readGrid(*grid, w);
        return;
    }
    follow(m_, w, walk(rs_, t_, changedElsewhere_, s.walkBack), t_, whereSql());
    state_ = s.walkBack ? State::Bof : State::Eof;
    stale_.clear();
    if (grid)
        readGrid(*grid, w);
}

// A row the set surely holds, still stored: to be given the found row's values, the farthest
// from it, one with a larger ID first (in a sorted set it then sorts right after a row it is
// held far from); else the one right after it, else right before it, else the nearest. None
// when the set holds no other.
std::optional<qint64> CaseRun::heldBeside(const Step& s, const Found& f)
{
    const bool twin = s.held == Step::Held::Twin;
    std::optional<qint64> best;
    int distance = 0;
    for (int i = 0; i < size(); ++i) {
        const qint64 id = m_.ids[size_t(i)];
        if (id == f.id || !m_.held.count(id) || m_.gone.count(id) || !t_.row(id))
            continue;
        // At the same distance, the row after it first.
        int d = 2 * std::abs(i - f.at) - (i > f.at ? 1 : 0);
        if (twin && id > f.id)
            d += 4 * size();
        if (!best || (twin ? d > distance : d < distance))
            best = id, distance = d;
    }
    return best;
}

// The held row is written as the step says; it keeps its place in the model, deleted there
// or with its new values.
void CaseRun::writeHeld(const Step& s, const Found& f)
{
    const qint64 id = *f.held;
    Step held = s;
    held.action = s.held == Step::Held::Delete ? Step::Action::Delete : Step::Action::Update;
    held.changes.clear();
    if (s.held == Step::Held::Changes)
        held.changes = s.heldChanges;
    if (s.held == Step::Held::Twin) {
        for (int col = 1; col < int(columns().size()); ++col)
            held.changes.push_back(Change{col, given(f.before[size_t(col)], col)});
    }
    t_.touch(id);
    write(held, id);
    if (held.action == Step::Action::Delete) {
        deletedElsewhere_.insert(id);
        m_.gone.insert(id);
    } else {
        changedElsewhere_.insert(id);
    }
}

CaseRun::Beside CaseRun::writtenBeside(const Step& s, const Found& f) const
{
    Beside out;
    if (s.held == Step::Held::None)
        return out;
    for (const int d : {-1, 1})
        if (s.beside & (d < 0 ? 1 : 2))
            if (const int at = f.at + d; at >= 0 && at < size())
                if (std::optional<db::ValueList> row = t_.row(m_.ids[size_t(at)]))
                    out.emplace_back(m_.ids[size_t(at)], std::move(*row));
    return out;
}

// Written as a held row is (writeHeld), but the set holds it no more than the rows around it.
void CaseRun::writeBeside(const Step& s, const Found& f, qint64 id)
{
    Step beside = s;
    beside.action = s.held == Step::Held::Delete ? Step::Action::Delete : Step::Action::Update;
    beside.changes.clear();
    if (s.held == Step::Held::Changes)
        beside.changes = s.heldChanges;
    if (s.held == Step::Held::Twin)
        for (int col = 1; col < int(columns().size()); ++col)
            beside.changes.push_back(Change{col, given(f.before[size_t(col)], col)});
    t_.touch(id);
    write(beside, id);
    (beside.action == Step::Action::Delete ? deletedElsewhere_ : changedElsewhere_).insert(id);
}

// A set that has read nothing holds no row: it shows the statement's rows as they now stand,
// and a found row no longer among them stands where its values as found put it, before the
// first row that comes after them. Rows the step left alone keep their order around those
// values; a row written beside it comes before them when it keeps its own values (as it did)
// or takes those values with a smaller ID. False when one written otherwise comes between.
bool CaseRun::freshOrder(const Step& s, Found& f, const Beside& beside)
{
    const std::vector<qint64> before = m_.ids;
    m_.ids = t_.ids(whereSql(), orderSql());
    const bool leaves = s.action == Step::Action::Delete || !t_.meets(whereSql(), f.id);
    if (!leaves) {
        f.at = indexOf(f.id);
        f.orderBefore = m_.ids;
        return true;
    }
    std::vector<int> keys; // the columns of the order
    if (c_.index >= 0)
        keys = indexes()[size_t(c_.index)].fields;
    const auto sameKeys = [&](const db::ValueList& a, const db::ValueList& b) {
        return std::all_of(keys.begin(), keys.end(), [&](int col) { return a[size_t(col)] == b[size_t(col)]; });
    };
    const auto left = [&](qint64 id) {
        return id == f.id || std::any_of(beside.begin(), beside.end(), [&](const auto& b) { return b.first == id; });
    };
    int lo = f.at - 1, hi = f.at + 1; // the nearest rows the step left alone
    while (lo >= 0 && left(before[size_t(lo)]))
        --lo;
    while (hi < int(before.size()) && left(before[size_t(hi)]))
        ++hi;
    const int from = lo < 0 ? 0 : indexOf(before[size_t(lo)]) + 1;
    const int to = hi < int(before.size()) ? indexOf(before[size_t(hi)]) : size();
    int at = from;
    bool after = false;
    for (int i = from; i < to; ++i) {
        const qint64 id = m_.ids[size_t(i)];
        const auto b = std::find_if(beside.begin(), beside.end(), [&](const auto& w) { return w.first == id; });
        const std::optional<db::ValueList> now = t_.row(id);
        if (b == beside.end() || !now)
            return false;
        bool first = false;
        if (sameKeys(*now, f.before))
            first = id < f.id;
        else if (sameKeys(*now, b->second))
            first = std::find(before.begin(), before.end(), id) < before.begin() + f.at;
        else
            return false;
        if (first && after)
            return false;
        after = !first;
        at += first ? 1 : 0;
    }
    m_.ids.insert(m_.ids.begin() + at, f.id);
    f.at = at;
    f.orderBefore = m_.ids;
    return true;
}

std::optional<qint64> CaseRun::shown()
{
    if (rs_.bof() || rs_.eof())
        return std::nullopt;
    try {
        return rs_.value("ID").toInt64();
    } catch (const db::Error& e) {
        if (e.number() != db::RecordDeleted)
            throw;
        return kDeletedRow;
    }
}

QString shownText(const std::optional<qint64>& id, bool next)
{
    return id ? rowText(*id) : next ? QStringLiteral("EOF") : QStringLiteral("BOF");
}

// The current row was changed elsewhere; the steps that follow before the walk. A row the set
// has not placed yet (found by Find, Seek or a bookmark) keeps, once it leaves the set, the
// place its values gave it when it was found, as a row deleted there; one that stays shows
// where its new values put it. A row the set holds keeps its place. The model cannot always
// tell whether the set had read the row's place (its first screen, pages read, every row id):
// the first step tells, and the rest must agree.
bool CaseRun::stepsAfter(const Step& s, const Found& f)
{
    const bool leaves = s.action == Step::Action::Delete || !t_.meets(whereSql(), f.id);
    int lo = f.at, hi = f.at; // where a row that stays may show among the others
    if (f.mayFloat) {
        const auto it = std::find(f.orderBefore.begin(), f.orderBefore.end(), f.id);
        bool known = it != f.orderBefore.end();
        if (known && leaves) {
            // Its place is before the row that came after it when it was found.
            known = it + 1 == f.orderBefore.end() ? f.at == size() - 1
                                                  : f.at + 1 < size() && m_.ids[size_t(f.at + 1)] == *(it + 1);
        } else if (known) {
            // Among the rows read from the start it shows after the last of them, among those
            // read from the end before the first: between where it was and where it sorts now.
            known = m_.ids == f.orderBefore;
            if (known) {
                std::vector<qint64> now = t_.ids(whereSql(), orderSql());
                if (f.held)
                    now.erase(std::remove(now.begin(), now.end(), *f.held), now.end());
                const int q = int(std::find(now.begin(), now.end(), f.id) - now.begin());
                // The rows before it now, the held row aside; that row keeps its place among them.
                int qlo = q, qhi = q;
                if (f.held) {
                    const int h = indexOf(*f.held);
                    const int among = h - (h > f.at ? 1 : 0); // among the rows but the found one
                    if (among < q)
                        qlo = qhi = q + 1;
                    else if (among == q)
                        qhi = q + 1;
                }
                lo = std::min(qlo, f.at), hi = std::max(qhi, f.at);
            }
        }
        if (!known) {
            ++open_; // the model's rows are out of the statement's order there: the set is walked at once
            return false;
        }
    }
    stale_[f.id].rows.push_back(f.before);
    leaves ? leftAfter(s, f) : movedAfter(s, f, lo, hi);
    check();
    for (size_t i = 1; i < s.then.size(); ++i) {
        step(s.then[i]);
        check();
    }
    return true;
}

// Deleted or out of the filter: held, the row stays in its place (reading as deleted, or with
// its new values); not placed, it is no longer one of the set's rows and stands, deleted,
// before the row that came after it.
void CaseRun::leftAfter(const Step& s, const Found& f)
{
    const int n = size();
    const QString row = QStringLiteral("ID %1 (at %2 of %3), %4 elsewhere")
                            .arg(f.id)
                            .arg(f.at)
                            .arg(n)
                            .arg(s.action == Step::Action::Delete ? QStringLiteral("deleted")
                                                                  : QStringLiteral("taken out of the filter"));
    // Whether the set holds the row, once a step told, and which.
    enum class Held { Unknown, Yes, No } held = f.mayFloat ? Held::Unknown : Held::Yes;
    QString told = f.mayFloat ? QString() : QStringLiteral("the set showed it before");
    auto decide = [&](bool placed, const QString& what) {
        if (held == (placed ? Held::No : Held::Yes))
            throw Mismatch{QStringLiteral("%1 (the set holds it), but %2 (it does not); the current row was %3")
                               .arg(placed ? what : told, placed ? told : what, row)};
        held = placed ? Held::Yes : Held::No;
        told = what;
    };
    auto counted = [&](const char* when) {
        const int count = rs_.recordCount();
        const QString what = QStringLiteral("RecordCount %1 is %2").arg(QLatin1String(when)).arg(count);
        if (count != n && count != n - 1)
            throw Mismatch{QStringLiteral("%1, expected %2; the current row was %3")
                               .arg(what)
                               .arg(held == Held::Yes ? n : n - 1)
                               .arg(row)};
        decide(count == n, what);
    };
    if (s.countFirst)
        counted("before the move");
    const Step& first = s.then.front();
    int to = f.at; // among the model's rows with this one
    State after = State::At;
    switch (first.kind) {
    case Step::Next:
    case Step::Previous: {
        const bool next = first.kind == Step::Next;
        next ? rs_.moveNext() : rs_.movePrevious();
        moved();
        to = next ? f.at + 1 : f.at - 1;
        const std::optional<qint64> expected
            = to >= 0 && to < n ? std::optional<qint64>(shownAs(m_.ids[size_t(to)])) : std::nullopt;
        const std::optional<qint64> got = shown();
        if (got != expected)
            throw Mismatch{QStringLiteral("%1 from %2 went to %3, expected %4")
                               .arg(describe(first), row, shownText(got, next), shownText(expected, next))};
        if (!expected)
            after = next ? State::Eof : State::Bof;
        counted("after the move");
        break;
    }
    case Step::Position: {
        const int p = rs_.absolutePosition();
        if (p != -1 && p != f.at)
            throw Mismatch{QStringLiteral("AbsolutePosition is %1, expected -1 (or %2 while the set holds it); the "
                                          "current row was %3")
                               .arg(p)
                               .arg(f.at)
                               .arg(row)};
        decide(p == f.at, QStringLiteral("AbsolutePosition is %1").arg(p));
        counted("after AbsolutePosition");
        after = held == Held::Yes ? State::At : State::Deleted;
        break;
    }
    case Step::Edit: {
        bool raised = false;
        try {
            edit(first);
        } catch (const db::Error& e) {
            if (e.number() != db::RecordDeleted)
                throw Mismatch{
                    QStringLiteral("Edit raised %1 (%2), expected %3 (RecordDeleted); the current row was %4")
                        .arg(e.number())
                        .arg(e.description())
                        .arg(db::RecordDeleted)
                        .arg(row)};
            raised = true;
            if (rs_.editMode() != db::EditMode::None)
                rs_.cancelUpdate();
        }
        if (!raised && s.action == Step::Action::Delete)
            throw Mismatch{QStringLiteral("Edit and Update gave no error; the current row was ") + row};
        if (!raised)
            stale_.erase(f.id); // Edit reads the row again
        if (!raised || s.action == Step::Action::Update)
            decide(!raised,
                   raised ? QStringLiteral("Edit raised RecordDeleted") : QStringLiteral("Edit gave no error"));
        counted("after Edit");
        after = held == Held::Yes ? State::At : State::Deleted;
        break;
    }
    default: throw Mismatch{QStringLiteral("the case takes %1 first after a change elsewhere").arg(describe(first))};
    }
    if (held == Held::Yes) {
        ++placed_;
        if (s.action == Step::Action::Delete)
            m_.gone.insert(f.id);
        m_.held.insert(f.id);
        after == State::At ? moveTo(to) : void(state_ = after);
        return;
    }
    ++unplaced_;
    m_.ids.erase(m_.ids.begin() + f.at);
    switch (after) {
    case State::At: moveTo(to > f.at ? to - 1 : to); break;
    case State::Deleted:
        state_ = State::Deleted;
        at_ = f.at;
        break;
    default: state_ = after;
    }
}

// Still in the set: it shows between where it was and where its new values sort it (exactly
// there when the set had not read the rows around), and the first step tells where.
void CaseRun::movedAfter(const Step& s, const Found& f, int lo, int hi)
{
    const int n = size();
    const QString row = QStringLiteral("ID %1, found at %2 of %3 and changed elsewhere to sort at %4")
                            .arg(f.id)
                            .arg(f.at)
                            .arg(n)
                            .arg(lo == f.at ? hi : lo);
    if (s.countFirst)
        expectEq(rs_.recordCount(), n, "RecordCount before the move");
    std::vector<qint64> others = m_.ids;
    others.erase(others.begin() + f.at);
    const Step& first = s.then.front();
    int p = -1; // its place among the others
    int move = 0;
    std::optional<State> end;
    switch (first.kind) {
    case Step::Next:
    case Step::Previous: {
        const bool next = first.kind == Step::Next;
        move = next ? 1 : -1;
        next ? rs_.moveNext() : rs_.movePrevious();
        moved();
        const std::optional<qint64> got = shown();
        for (int c = lo; c <= hi && p < 0; ++c) {
            const int to = next ? c : c - 1;
            const std::optional<qint64> e
                = to >= 0 && to < n - 1 ? std::optional<qint64>(shownAs(others[size_t(to)])) : std::nullopt;
            if (e == got)
                p = c;
        }
        if (p < 0)
            throw Mismatch{QStringLiteral("%1 from %2 went to %3, the row %4 no place from %5 to %6 among the others")
                               .arg(describe(first), row, shownText(got, next),
                                    next ? QStringLiteral("after") : QStringLiteral("before"))
                               .arg(lo)
                               .arg(hi)};
        if (!got)
            end = next ? State::Eof : State::Bof;
        break;
    }
    case Step::Position: p = rs_.absolutePosition(); break;
    case Step::Edit:
        edit(first);
        stale_.erase(f.id);
        p = rs_.absolutePosition();
        break;
    default: throw Mismatch{QStringLiteral("the case takes %1 first after a change elsewhere").arg(describe(first))};
    }
    if (p < lo || p > hi)
        throw Mismatch{QStringLiteral("%1 shows at %2 after %3, expected from %4 to %5")
                           .arg(row)
                           .arg(p)
                           .arg(describe(first))
                           .arg(lo)
                           .arg(hi)};
    expectEq(rs_.recordCount(), n, "RecordCount after the move");
    ++(p == f.at ? placed_ : unplaced_);
    others.insert(others.begin() + p, f.id);
    m_.ids = std::move(others);
    m_.held.insert(f.id);
    if (end)
        state_ = *end;
    else
        moveTo(p + move);
}

} // namespace

Outcome run(Table& table, const Case& c, const std::vector<bool>& kept)
{
    Outcome out;
    CaseRun r(table, c);
    try {
        r.open();
        if (c.fresh < 0) // a set asked nothing has read nothing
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
    r.count(out);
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
