/*
 * Checks a record set against plain SQLite after a row has been written through the other
 * connection. walk() moves through the set from one end and records each row's ID, recording
 * kDeletedRow for a row that reads as deleted. It compares the rows named in compare field by
 * field with the table, and it checks RecordCount. follow() then checks that walk against the
 * model taken before the write, using which rows are gone, held or may join, and replaces the
 * model with the walk. Every difference is reported by throwing a Mismatch that describes it.
 */
#include "differential_walk.h"

#include "platform/db/error.h"

#include <QDate>
#include <algorithm>

namespace difftest {

namespace {

// Null equals only Null. Doubles must be exactly equal. A shown date counts as equal when its ISO
// text equals the stored text, for example "2000-01-03".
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

int placeOf(const std::vector<qint64>& ids, qint64 id)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

} // namespace

QString rowText(qint64 id)
{
    return id == kDeletedRow ? QStringLiteral("a deleted row") : QStringLiteral("ID %1").arg(id);
}

// A row that has left the table is reported as a Mismatch before any field is read from the set.
void expectRow(const db::Recordset& rs, Table& t, qint64 id, const QString& which)
{
    const std::optional<db::ValueList> row = t.row(id);
    if (!row)
        throw Mismatch{QStringLiteral("%1, ID %2, is gone from the table").arg(which).arg(id)};
    expectRow(rs, *row, which);
}

// Each field is read by its name and compared with row[i], using the kind that columns() gives for
// that position.
void expectRow(const db::Recordset& rs, const db::ValueList& row, const QString& which)
{
    for (int i = 0; i < int(columns().size()); ++i) {
        const db::Value shown = rs.value(columnName(i));
        if (!same(shown, row[size_t(i)], columns()[size_t(i)].kind))
            throw Mismatch{QStringLiteral("field %1 of %2 shows %3, expected %4")
                               .arg(columnName(i), which, shown.toString(), row[size_t(i)].toString())};
    }
}

std::vector<qint64> walk(db::Recordset& rs, Table& t, const std::unordered_set<qint64>& compare, bool backward)
{
    std::vector<qint64> out;
    try {
        // On an empty set the first move raises NoCurrentRecord. That error is absorbed, and the
        // loop below then stops at once on EOF or BOF, giving an empty walk.
        backward ? rs.moveLast() : rs.moveFirst();
    } catch (const db::Error& e) {
        if (e.number() != db::NoCurrentRecord)
            throw;
    }
    while (!(backward ? rs.bof() : rs.eof())) {
        qint64 id = kDeletedRow;
        try {
            // Reading a row deleted from under the set raises RecordDeleted. The row then keeps
            // its place in the walk as kDeletedRow and is not compared with the table.
            id = rs.value("ID").toInt64();
        } catch (const db::Error& e) {
            if (e.number() != db::RecordDeleted)
                throw;
        }
        if (compare.count(id))
            expectRow(rs, t, id,
                      QStringLiteral("the row walked at %1 %2")
                          .arg(out.size())
                          .arg(backward ? "from the end" : "from the start"));
        out.push_back(id);
        backward ? rs.movePrevious() : rs.moveNext();
    }
    // A backward walk is collected from the end, so it is reversed here to hand back the same
    // order as a forward walk.
    if (backward)
        std::reverse(out.begin(), out.end());
    // Rows that read as deleted are counted as well, because they still hold places in the set.
    if (rs.recordCount() != int(out.size()))
        throw Mismatch{QStringLiteral("RecordCount after a walk is %1, the walk has %2 rows")
                           .arg(rs.recordCount())
                           .arg(out.size())};
    return out;
}

void follow(SetModel& m, const Written& w, const std::vector<qint64>& walked, Table& t, const SqlPart& where)
{
    const QString written = QStringLiteral(" (written elsewhere: ID %1)").arg(w.id);
    std::unordered_set<qint64> seen;
    for (size_t k = 0; k < walked.size(); ++k)
        if (walked[k] != kDeletedRow && !seen.insert(walked[k]).second)
            throw Mismatch{QStringLiteral("the walk shows ID %1 twice, the second time at %2").arg(walked[k]).arg(k)
                           + written};
    // A row deleted elsewhere counts as gone only when the model holds it. Rows already gone keep
    // their places from earlier walks. None of them may read as a live row.
    const std::unordered_set<qint64> inModel(m.ids.begin(), m.ids.end());
    std::unordered_set<qint64> gone = m.gone;
    if (w.action == Step::Action::Delete && inModel.count(w.id))
        gone.insert(w.id);
    for (size_t k = 0; k < walked.size(); ++k)
        if (gone.count(walked[k]))
            throw Mismatch{QStringLiteral("the walk shows ID %1 at %2, deleted elsewhere, as a row that reads")
                               .arg(walked[k])
                               .arg(k)};
    // A row changed elsewhere that the set may not hold yet shows once wherever it shows,
    // and must show when it still meets the filter.
    const bool loose = w.action == Step::Action::Update && inModel.count(w.id) && !m.sqlText && !m.held.count(w.id);
    if (loose && t.meets(where, w.id) && !seen.count(w.id))
        throw Mismatch{
            QStringLiteral("the walk lost ID %1, changed elsewhere, which still meets the filter").arg(w.id)};

    // The walk without the rows that may join the set, which the model's rows must match.
    std::vector<size_t> rest;
    // rest holds the walk positions that must line up with the model's order: rows that read as
    // deleted and the model's own rows. Every other row shown must be the row just written or one
    // that may join the set, must meet the filter, and must not appear in a set opened on SQL
    // text.
    for (size_t k = 0; k < walked.size(); ++k) {
        const qint64 id = walked[k];
        if (id == kDeletedRow || (inModel.count(id) && !(loose && id == w.id))) {
            rest.push_back(k);
            continue;
        }
        if (loose && id == w.id)
            continue;
        if (id != w.id && !m.mayJoin.count(id))
            throw Mismatch{
                QStringLiteral("the walk shows ID %1 at %2, which is not one of the set's rows").arg(id).arg(k)
                + written};
        if (m.sqlText)
            throw Mismatch{QStringLiteral("a set on SQL text shows ID %1, added or changed into it elsewhere, before "
                                          "Requery")
                               .arg(id)};
        if (!t.meets(where, id))
            throw Mismatch{
                QStringLiteral("the walk shows ID %1 at %2, written elsewhere, which does not meet the filter")
                    .arg(id)
                    .arg(k)};
    }

    // The model's rows in their order; a row deleted elsewhere reads as deleted in its place
    // or is not there.
    std::vector<qint64> resolved = walked; // deleted rows named
    // The model is matched against rest in order, with j as the position in rest. For example,
    // with model [3, 7, 9], 7 deleted elsewhere, and a walk of [3, deleted, 9]: 3 matches, 7
    // claims the deleted place and names it, and 9 matches. If the walk is [3, 9], then 7 claims
    // nothing and is treated as absent, and 9 still matches.
    size_t j = 0;
    for (size_t i = 0; i < m.ids.size(); ++i) {
        const qint64 id = m.ids[i];
        if (loose && id == w.id)
            continue;
        if (gone.count(id)) {
            if (j < rest.size() && walked[rest[j]] == kDeletedRow)
                resolved[rest[j++]] = id;
            continue;
        }
        if (j < rest.size() && walked[rest[j]] == id) {
            ++j;
            continue;
        }
        const int later = placeOf(walked, id);
        if (j >= rest.size())
            throw Mismatch{QStringLiteral("the walk ends after %1 rows, without ID %2 (place %3 of the set's %4)")
                               .arg(walked.size())
                               .arg(id)
                               .arg(i)
                               .arg(m.ids.size())
                           + written};
        const size_t k = rest[j];
        const QString at = QStringLiteral("at %1 it shows %2").arg(k).arg(rowText(walked[k]));
        if (later < 0)
            throw Mismatch{QStringLiteral("the walk lost ID %1 (place %2 of the set's %3): %4")
                               .arg(id)
                               .arg(i)
                               .arg(m.ids.size())
                               .arg(at)
                           + written};
        throw Mismatch{QStringLiteral("the walk shows ID %1 (place %2 of the set's %3) at %4, out of its place: %5")
                           .arg(id)
                           .arg(i)
                           .arg(m.ids.size())
                           .arg(later)
                           .arg(at)
                       + written};
    }
    // What is left over in rest is a row that reads as deleted with no row gone elsewhere to
    // account for it.
    if (j < rest.size())
        throw Mismatch{QStringLiteral("the walk shows %1 at %2, after every row of the set")
                           .arg(rowText(walked[rest[j]]))
                           .arg(rest[j])
                       + written};

    // The walk becomes the new model. Gone rows the walk no longer shows are dropped from gone.
    // Every row shown counts as held, including a loose row in whatever place it showed.
    m.gone.clear();
    m.held.clear();
    for (qint64 id : resolved) {
        if (gone.count(id))
            m.gone.insert(id);
        m.held.insert(id);
    }
    // A row written elsewhere may appear in the set later unless it was deleted. Rows the set now
    // shows are no longer waiting to join.
    if (w.action != Step::Action::Delete)
        m.mayJoin.insert(w.id);
    for (qint64 id : resolved)
        m.mayJoin.erase(id);
    m.ids = std::move(resolved);
}

} // namespace difftest
