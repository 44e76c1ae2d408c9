#pragma once
// A record set walked from its first row to its end, and the walk held to what a set keeps
// when a row is written elsewhere: no row twice, none of its rows lost, a row it holds in
// its place (deleted: shown as deleted there, or not at all), a row added or changed into it
// elsewhere at most once and only when it meets the filter.
#include "differential_case.h"

#include "platform/db/recordset.h"

#include <unordered_set>
#include <vector>

namespace difftest {

struct Mismatch {
    QString what;
};

inline constexpr qint64 kDeletedRow = 0; // in a walk: a row that reads as deleted (IDs start at 1)

// Throws a Mismatch when a field of the current row differs from the table's row `id`, or
// from `row` (its values, ID first, in columns() order).
void expectRow(const db::Recordset& rs, Table& t, qint64 id, const QString& which);
void expectRow(const db::Recordset& rs, const db::ValueList& row, const QString& which);

// Each row's ID in the set's order, walked from the first row (or from the last back);
// the rows of `compare` must show their values as the table holds them. RecordCount must
// count the rows walked.
std::vector<qint64> walk(db::Recordset& rs, Table& t, const std::unordered_set<qint64>& compare, bool backward = false);

// A set's rows as a test knows them.
struct SetModel {
    std::vector<qint64> ids;            // in the set's order
    std::unordered_set<qint64> gone;    // among them: rows deleted elsewhere, still in their place
    std::unordered_set<qint64> held;    // among them: rows the set surely holds (shown, written through it)
    std::unordered_set<qint64> mayJoin; // not among them: rows added or changed elsewhere since opening
    bool sqlText = false;               // holds every row id from opening; takes no row in before Requery
};

// Elsewhere, a row was changed, added or deleted.
struct Written {
    Step::Action action;
    qint64 id;
};

// Checks a walk taken after `w` against the model, then makes the model what the walk
// showed (every row is held once walked). `where`: the set's filter, as plain SQLite takes it.
void follow(SetModel& m, const Written& w, const std::vector<qint64>& walked, Table& t, const SqlPart& where);

QString rowText(qint64 id); // "ID n", or "a deleted row"

} // namespace difftest
