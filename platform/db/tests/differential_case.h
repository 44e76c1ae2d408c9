#pragma once
// A case of the differential test of record sets: how a set is opened (filter, order, kind)
// and the steps taken on it, drawn from a seed. Everything a step needs is drawn with it, so
// that a case runs the same with any of its steps left out; the places and rows a step
// names are taken from the set's rows when it runs.
#include "differential_table.h"

#include "platform/db/condition.h"

#include <QString>
#include <vector>

namespace difftest {

enum class CmpOp { Eq, Ne, Lt, Le, Gt, Ge, Between, Like, IsNull, IsNotNull };

struct Term {
    int col = 1;
    CmpOp op = CmpOp::Eq;
    db::Value a, b; // as the program gives them (Int, Double, QDate, QString)
};

// Terms joined by AND and OR.
struct Filter {
    enum class Kind { Leaf, And, Or };
    Kind kind = Kind::Leaf;
    Term term;
    std::vector<Filter> parts;
};

db::Condition condition(const Filter& f);
SqlPart sqlOf(const Filter& f);
QString textOf(const Filter& f);

struct OrderField {
    int col;
    bool descending;
};
using Order = std::vector<OrderField>;
db::SortList sortOf(const Order& o);
QString sqlOf(const Order& o);

enum class Opening {
    Where,   // openRecordset(table, where, order)
    Derived, // openRecordset(table).filtered(where).sorted(order)
    SqlText, // a SELECT with its WHERE and ORDER BY
    Table,   // a Table set, on an index or none
};

// A position in the set as it stands when the step runs.
struct Place {
    enum Kind { Start, End, Fraction };
    Kind kind = Start;
    int offset = 0;
    double fraction = 0;
    int resolve(int size) const;
};

struct Change {
    int col;
    db::Value value;
};

struct Step {
    enum Kind {
        Count,
        First,
        Last,
        Next,
        Previous,
        SetPosition,
        Position,
        Mark,
        GoToMark,
        FindFirst,
        FindNext,
        FindLast,
        FindPrevious,
        Seek,
        Edit,
        Add,
        Delete,
        Requery,
        Elsewhere, // a row changed, added or deleted by another writer; the set is then walked
    };
    Kind kind = Count;
    Place place;
    int slot = 0;
    // GoToMark: the bookmark is taken then, from another set on the row at `place`.
    bool otherSet = false;
    // Find: a row's own value of `col` (the row last changed through the set, when there is
    // one and `lastChanged`, else the row at `place`), or `filter` when `byRow` is false.
    bool byRow = true;
    bool lastChanged = false;
    int col = 1;
    Filter filter;
    // Seek: the leading `keyFields` values of the index of the row at `place`.
    CmpOp seekOp = CmpOp::Eq;
    int keyFields = 1;
    std::vector<Change> changes; // Edit, Add and Elsewhere
    // Elsewhere: who writes and what. An update or a delete writes the row at `place`, or
    // the set's current row when it has one and `atCurrent`; an update, the row `outsideId`
    // of the table when it is not 0, in or out of the set. The set is then walked from its
    // first row, or from its last back when `walkBack`.
    enum Writer { BySql, ByOtherSet, BySecondConnection };
    enum class Action { Update, Insert, Delete };
    Writer writer = BySql;
    Action action = Action::Update;
    bool atCurrent = false;
    qint64 outsideId = 0;
    bool walkBack = false;
    // A grid on a fresh set of the same opening shows its first screen before the change,
    // then is scrolled down to its end, or jumped to its end first and scrolled up.
    enum class Grid { None, ScrollDown, EndFirst };
    Grid grid = Grid::None;
    // Elsewhere, of the current row: the steps taken after the change and before the walk
    // (none: the set is walked at once). The first leaves the row or reads its place
    // (MoveNext, MovePrevious, AbsolutePosition or Edit) and RecordCount follows it;
    // RecordCount also comes before it when `countFirst`. With `noWalk` the case goes on
    // from there, the set not walked.
    std::vector<Step> then;
    bool countFirst = false;
    bool noWalk = false;
    // Elsewhere, of a found row: a row the set surely holds is written too, by the same
    // writer, before or after the found one (`heldFirst`). The held row farthest from it (one
    // with a larger ID first) takes the found row's values as they were found (Twin: it then
    // sorts right beside it, after it in a sorted set when its ID is larger, and meets the
    // filter as it did); or the held row right after it, else right before, else the
    // nearest, is deleted or gets `heldChanges` (out of the filter, or sorted elsewhere).
    enum class Held { None, Twin, Delete, Changes };
    Held held = Held::None;
    bool heldFirst = false;
    std::vector<Change> heldChanges;
    // Elsewhere, of a found row in a set that has read nothing (Case::fresh): the rows right
    // before it (bit 1) and right after it (bit 2) are written as `held` says, instead of a
    // row the set holds.
    int beside = 0;
};

struct Case {
    quint64 seed = 0;
    int found = -1; // a case built around a found row changed elsewhere: into foundCombinations()
    int fresh = -1; // the same in a set asked nothing before: into freshCombinations()
    Opening opening = Opening::Where;
    bool filtered = false;
    Filter where;
    Order order;
    int index = -1; // Table sets: into indexes(), -1 none
    std::vector<Step> steps;
};

Case generate(quint64 seed, int rows, int maxSteps);

// Cases built around a row made current by Find, Seek or a bookmark before the set has read
// its place, then changed elsewhere (deleted, taken out of the filter, or given order values
// that sort it elsewhere), often with a row the set holds beside it, and left with no walk
// in between. Half of them first show the set's first or last rows one by one, so that the
// row found is the first the set has not read from that end and the row beside it one it holds.
enum class Finder { Find, Seek, Bookmark };
enum class Shape { Unsorted, Sorted, SortedFiltered };
enum class FoundChange { Delete, LeaveFilter, Resort };
struct FoundCombination {
    Finder finder;
    Shape shape;
    FoundChange change;
    Step::Writer writer;
};
const std::vector<FoundCombination>& foundCombinations();
QString describe(const FoundCombination& k);
// A case of combination `combination` (modulo their number): a few steps, the search, the
// change with the steps after it, and some more steps.
Case generateFound(quint64 seed, int rows, int maxSteps, int combination);

// Cases built around a row of a Table set's first page, made current by Find, Seek or a
// bookmark from another set before the set has read anything (not even to be checked after
// opening), then deleted or given other values elsewhere, often with the rows beside it, and
// followed by the steps after such a change: the set reads its first page only then, after
// the change. A combination is a Table set's index (or none) and the finder.
struct FreshCombination {
    int index; // into indexes(), -1 none
    Finder finder;
};
const std::vector<FreshCombination>& freshCombinations();
QString describe(const FreshCombination& k);
Case generateFresh(quint64 seed, int rows, int maxSteps, int combination);

QString describe(const Case& c, const std::vector<bool>& kept);
QString describe(const Step& s);

} // namespace difftest
