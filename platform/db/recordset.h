#pragma once
#include "platform/db/condition.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

namespace detail {
class RecordsetImpl;
}

// Kinds of record set, numbered as the old engine numbered them.
enum class RecordsetType {
    Table = 1,    // a whole table by name: Seek on its indexes; no Filter or Sort
    Dynaset = 2,  // rows of a table or a query, updatable where the rows come from one table
    Snapshot = 4, // a read-only copy of a query's rows (joins, groupings, expressions)
};

enum class EditMode { None = 0, Editing = 1, Adding = 2 };

// A place in a record set to come back to. Valid for the set it came from and for sets
// over the same table.
struct Bookmark {
    qint64 key = 0;
    bool valid = false;
    explicit operator bool() const { return valid; }
    bool operator==(const Bookmark& o) const { return valid == o.valid && key == o.key; }
};

struct FieldInfo {
    QString name; // as the set names it (a query's alias included)
    FieldType type = FieldType::Text;
    bool typed = true; // false for an expression column of a query
    int size = 0;      // Text: declared characters (0 = no limit)
    bool required = false;
    bool autoIncrement = false;
    bool updatable = false;
    QString table;       // the table it comes from, when known
    QString sourceField; // its name in that table
};

class Recordset;

// Told about what happens to a record set; data binding and grid models listen here.
class RecordsetListener {
public:
    virtual ~RecordsetListener() = default;
    virtual void aboutToMove(Recordset&) {}     // before the current row changes
    virtual void moved(Recordset&) {}           // after it changed (also after Requery)
    virtual void aboutToUpdate(Recordset&) {}   // Update is about to write the edit buffer
    virtual void editModeChanged(Recordset&) {} // AddNew, Edit, Update, CancelUpdate
    virtual void rowInserted(Recordset&, int /*position*/) {}
    virtual void rowRemoved(Recordset&, int /*position*/) {}
    virtual void rowChanged(Recordset&, int /*position*/) {}
    virtual void reset(Recordset&) {} // the rows were read again, or the set closed
    // Reading on after a change elsewhere (see below), the set counted its rows again or
    // took rows: `count` rows more (fewer, when negative) at `position`, the rows after them
    // moved on by as many; rows read before may show new values.
    virtual void changedElsewhere(Recordset&, int /*position*/, int /*count*/) {}
};

// A record set: rows of a table or query with a current row. Copies of a Recordset share
// the same set (as object references did). Every failure throws db::Error.
//
// Positions: a set opens on its first row (EOF and BOF both true when it is empty).
// MoveNext past the last row sets EOF, MovePrevious before the first sets BOF; moving on
// from there, or reading fields without a current row, is NoCurrentRecord. Rows added
// through the set appear at its end (in a Table set with an index, in the index's place);
// Update leaves the set where it stood before AddNew (on the same row, a deleted row, BOF
// or EOF), and a set that had no row stands before the new one (BOF, no current row),
// whether it was empty from opening or emptied by Delete. A deleted row stays current (its
// fields cannot be read) until the set moves. Find and Seek leave the current row where it
// was when nothing matches, and set NoMatch.
//
// Order: a sorted set in its sort, a Table set in its index; a set on a table without a
// sort in the order rows were added.
//
// Reading: a set on a table reads its first rows when it opens and the others a page at a
// time as positions are reached; RecordCount counts the rows not read yet. MoveLast, and a
// position or a found row nearer the end than the rows read, read the set from its end
// backwards (its order reversed, through the same index), so the rows between stay unread. A filter that
// compares the first field of an index (=, <, <=, >, >=, Null) and keeps many rows fills its
// first page from the table's first rows; one that keeps few is searched through that index,
// its rows read at once when they are a few thousand at most (past the first page too). A
// transaction rolled back makes every set on the database read its rows again (its
// listeners hear reset), keeping the current row where it still exists.
//
// Rows changed after the set opened, through the set or elsewhere (another set, SQL on the
// connection, another connection or process on the same file): a set never shows a row
// twice, and never loses a row that was there when it opened and still meets its filter.
// - A row the set holds (below) keeps its place (position, bookmark, neighbours) until
//   Requery, however it was reached and even when its new values leave the filter or sort
//   it elsewhere; it shows its new values there and Find judges it there by them, or it
//   shows as deleted (RecordDeleted); changed by another connection, once the set has looked
//   or moved onto it (below). Reading on never takes a row the set holds again. Rows added
//   and deleted through the set: above.
// - Rows not read yet are taken as they stand when the set reaches them: a row added
//   elsewhere shows where its values put it among them, a row deleted elsewhere does not
//   show. A set on a table does not fix its rows when it opens (that would read every row
//   id of a large table before the first screen); a set read to its end takes no more.
// - Before it reads on (each page, a search, RecordCount), a set on a table not read to its
//   end looks whether anything was written elsewhere since it last looked: the
//   connection's writes other than its own, by their count, and another connection's, by
//   the file's change counter (PRAGMA data_version; a file opened exclusive has none). When
//   something was, it drops the rows it kept, and takes the rows that meet its filter, lie
//   among the rows it has read and that it does not hold (changed or added elsewhere into
//   that part): those before where reading from the start stands show right after the last
//   row read from the start, those after where reading from the end stands right before
//   the first row read from the end, each group in the set's order, and they keep that
//   place until Requery (a Table set's Seek that finds such a row first puts it in its
//   index place). Then it counts the rows not read yet again (when it had counted
//   them), less the rows it holds among them: RecordCount stays true, and the rows read
//   from the end move with the count. Its listeners hear changedElsewhere at each change
//   of count, where it happened (rows taken where they show, rows counted again at the
//   end of the rows not read yet).
// - Another connection's writes also show in the rows a set kept once it looks at the file's
//   change counter: when it jumps (MoveFirst, MoveLast, a position, a bookmark, Find, Seek),
//   and when a grid draws (lookAtFile), also in a set read to its end. MoveNext and
//   MovePrevious read the counter where the file's header holds it (no statement, no lock; on
//   a file with a write-ahead log, whose header a commit does not change, they ask PRAGMA
//   data_version instead, also when another tool set the log while the file was open), at most
//   once a millisecond, and not within a millisecond of reading rows, so that a walk costs
//   little more: when it changed since the rows kept were read, the row they reach is read as
//   it stands (another writer's new values, or RecordDeleted in its place); they take and
//   count no rows (the next look does). So a move shows what another connection wrote a
//   millisecond before it or earlier. rowAt does not look. The current row keeps the values it
//   was read with until the set moves; one whose fields were not read yet (pages past the
//   first bring row ids alone, a bookmark or a Find that reads the set brings none) reads them
//   when they are first asked, as they then stand: another writer's new values, or
//   RecordDeleted when it was deleted.
// - FindFirst and FindLast in a set not read to its end search through the filter and may
//   pass over a held row that no longer meets it.
// - What a set holds: a snapshot, a copy of every row from opening (no change shows); a set on
//   SQL text, every row id from opening (rows added elsewhere show after Requery). A set on a
//   table, the rows it has read (above): its first screen (a Table set: nothing until its rows
//   are asked for), the rows reached and the pages read to reach them, at either end, the rows
//   added, changed or placed through it, and those it took after a change elsewhere; every
//   row once read to its end (FindNext and FindPrevious in a sorted set read it so, and so do
//   FindFirst and FindLast in one with rows added, changed through it, read from its end or
//   changed elsewhere); in row-id order with no filter, on a table with an index, every row id
//   once a row more than 8,192 rows past those read is reached. An
//   unsorted one whose filter compares the first field of an index, as above, holds every row
//   id once it reads past its first screen, and from opening when fewer than 21 of its rows
//   have a row id below the table's smallest plus 1,024, if it can read them at once: when
//   every comparison of the filter, joined by AND, is such a comparison and one field's
//   comparisons keep at most 65,536 rows, or else when fewer than 4,096 rows are left to
//   read. Otherwise it reads on in pages.
// - A row found by Find, Seek or a bookmark before the set has read its place becomes current
//   without it: the set reads its place when that is asked (AbsolutePosition, MoveNext,
//   MovePrevious, an edit) or a page reaches it, and holds it from then. Until then it is a
//   row not read yet (RecordCount, taking its bookmark and AddNew do not place it): changed
//   elsewhere to sort in another place, it shows there, once. Holding it at once would read
//   the set up to it. Deleted or taken out of the filter before its place is read, it has
//   none: the set then stands where its values as found put it among the rows it does not
//   hold, as on a row deleted through the set (no position, RecordDeleted on an edit), and
//   MoveNext, MovePrevious, FindNext and FindPrevious go on from there. A row the set holds
//   keeps its place whatever its values now, so that place is right before the first row not
//   read yet that comes after those values, or, when none does, right before the rows read
//   from the end and those added through the set: a held row there is the next row even when
//   it was changed elsewhere or left the filter, and MovePrevious goes to the row before that
//   place. A set read to its end while the row was current (a grid read every row) holds
//   every row: it stands before the first of them that comes after those values, or at its end.
//   Its neighbours are its true neighbours in the set as it stands, whatever the move had to
//   read to find them: the rows the set read only after the row was found (a Table set's
//   first page, read to move, to count or to draw) count there as rows not held, and it stands
//   before the first of them that comes after those values, if one does.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&);
    Recordset& operator=(const Recordset&);
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool isOpen() const;
    void close();
    RecordsetType type() const;
    bool isUpdatable() const;
    QString source() const;    // the table name or the SQL text it was opened on
    QString tableName() const; // the table its rows come from; empty for a snapshot of a join

    // Fields
    int fieldCount() const;
    const FieldInfo& fieldInfo(int index) const;
    int fieldIndex(const QString& name) const; // case-insensitive, "Table.Field" accepted; -1
    QStringList fieldNames() const;
    Value value(int index) const;
    Value value(const QString& name) const;
    void setValue(int index, const Value& value); // during AddNew or Edit
    void setValue(const QString& name, const Value& value);

    class FieldRef {
    public:
        operator Value() const { return rs_->value(name_); }
        Value value() const { return rs_->value(name_); }
        FieldRef& operator=(const Value& v)
        {
            rs_->setValue(name_, v);
            return *this;
        }
        bool isNull() const { return value().isNull(); }
        QString toString() const { return value().toString(); }
        qint64 toInt64() const { return value().toInt64(); }
        int toInt() const { return value().toInt(); }
        double toDouble() const { return value().toDouble(); }
        bool toBool() const { return value().toBool(); }
        QDate toDate() const { return value().toDate(); }

    private:
        friend class Recordset;
        FieldRef(Recordset* rs, QString name) : rs_(rs), name_(std::move(name)) {}
        Recordset* rs_;
        QString name_;
    };
    FieldRef operator[](const QString& name) { return FieldRef(this, name); }
    Value operator[](const QString& name) const { return value(name); }

    // Navigation
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const;      // a set not read to its end counts the rest
    int absolutePosition() const; // 0-based; -1 without a current row
    void setAbsolutePosition(int position);
    Bookmark bookmark() const;
    void setBookmark(const Bookmark& bookmark);
    Bookmark lastModified() const; // the row added or changed last through this set

    // Editing
    EditMode editMode() const;
    void addNew(); // an AutoNumber field read before Update holds the row's number
    void edit();
    void update();
    void cancelUpdate();
    void remove(); // deletes the current row

    // Searching
    bool findFirst(const Condition& condition);
    bool findNext(const Condition& condition);
    bool findLast(const Condition& condition);
    bool findPrevious(const Condition& condition);
    bool noMatch() const;
    void setIndex(const QString& indexName); // Table sets: the order and the index Seek uses
    QString index() const;
    // Seek with "=", ">=", ">", "<=", "<" on the current index; key values in index order
    // (fewer than the index has compare a leading part). "=", ">=", ">" find the first
    // such row in index order, "<=" and "<" the last.
    bool seek(const QString& comparison, const ValueList& key);
    bool seek(Op comparison, const ValueList& key);

    // New record sets over this one's rows: a filter adds to the conditions this set was
    // opened with (so filters accumulate); a sort replaces the order. Not for Table sets.
    Recordset filtered(const Condition& condition) const;
    Recordset sorted(const SortList& order) const;
    Recordset sorted(const QString& field, bool descending = false) const;
    Condition filter() const;
    SortList sort() const;
    void requery(); // reads the rows again (rows added elsewhere appear); first row current

    // A row by position without moving the set, for grids (fields in fieldInfo order).
    ValueList rowAt(int position) const;
    // Looks whether another connection wrote the file since the set last looked; grids call
    // it once each time they draw (see "Rows changed after the set opened").
    void lookAtFile();

    void addListener(RecordsetListener* listener);
    void removeListener(RecordsetListener* listener);

    bool sameAs(const Recordset& other) const { return impl_ == other.impl_; }

    explicit Recordset(std::shared_ptr<detail::RecordsetImpl> impl);

private:
    detail::RecordsetImpl& d() const;
    std::shared_ptr<detail::RecordsetImpl> impl_;
};

} // namespace db
