#pragma once
// Internal: the rows of a record set as a keyset of row ids (tables and single-table
// queries) or as rows held in memory (snapshots), with the current position, the edit
// buffer and the searches. A set opened on a table reads its row ids in pages as positions
// are reached (keyset reading in the set's order), from its start or, for positions nearer
// its end, from there backwards; it counts the rows between when asked or when reading
// from the end, whose positions follow them.
//
// Its methods are defined by what they do: opening, reading again and closing
// (recordset_impl.cpp); the source a set is built on and its fields (recordset_sources.cpp,
// recordset_fields.cpp); row keys read in pages and where they stand (recordset_pages.cpp,
// recordset_positions.cpp); rows and moves (recordset_rows.cpp, recordset_moves.cpp); the
// edit buffer (recordset_edit.cpp); Find and Seek (recordset_search.cpp); what was written
// elsewhere while the set reads (recordset_elsewhere.cpp).
#include "platform/db/condition.h"
#include "platform/db/condition_sql.h"
#include "platform/db/recordset.h"
#include "platform/db/table_def.h"

#include <QHash>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace db::detail {

class Connection;
class Query;
class ReadScope;

enum class SourceKind { Table, SqlKeyed, Snapshot };

struct Definition {
    SourceKind kind = SourceKind::Table;
    RecordsetType type = RecordsetType::Dynaset;
    QString table;    // the table rows come from (Table, SqlKeyed)
    QString sql;      // the program's SELECT (SqlKeyed, Snapshot); empty: the whole table
    ValueList params; // the SELECT's parameters
    Condition where;  // accumulated filters
    SortList order;
    QString index; // Table sets: current index
};

class RecordsetImpl : public std::enable_shared_from_this<RecordsetImpl> {
public:
    static std::shared_ptr<RecordsetImpl> open(std::shared_ptr<Connection> conn, Definition def);
    // A table-type set on the table's definition as last read, opened without a statement:
    // its first statement checks the schema in its own transaction. nullptr when that
    // definition is not held.
    static std::shared_ptr<RecordsetImpl> openOnCachedTable(std::shared_ptr<Connection> conn, const QString& table);

    void close();
    bool isOpen() const;
    const Definition& definition() const { return def_; }
    RecordsetType type() const { return def_.type; }
    bool updatable() const { return def_.kind != SourceKind::Snapshot; }
    QString tableName() const { return def_.kind == SourceKind::Snapshot ? snapshotTable_ : def_.table; }

    int fieldCount() const { return int(fields_.size()); }
    const FieldInfo& fieldInfo(int i) const;
    int fieldIndex(const QString& name) const;
    // The field's index for a caller: a name the set does not know makes a set that has not
    // checked the schema yet check it first (a field added elsewhere since). -1 when absent.
    int findField(const QString& name);
    int requireField(const QString& name);
    Value value(int i);
    void setValue(int i, const Value& v);

    bool bof();
    bool eof();
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount();
    int absolutePosition();
    void setAbsolutePosition(int p);
    Bookmark bookmark();
    void setBookmark(const Bookmark& b);
    Bookmark lastModified() const { return lastModified_; }

    EditMode editMode() const { return mode_; }
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void remove();

    enum class Direction { First, Next, Last, Previous };
    bool find(const Condition& c, Direction dir);
    bool noMatch() const { return noMatch_; }
    void setIndex(const QString& name);
    QString index() const { return def_.index; }
    bool seek(Op op, const ValueList& key);

    std::shared_ptr<RecordsetImpl> derive(const Condition* extraWhere, const SortList* newOrder) const;
    void requery();
    ValueList rowAt(int position);
    // Another connection's writes since the set last looked: the rows it kept are read again
    // from the file (a set not read to its end follows them as it does before reading on),
    // and the listeners hear changedElsewhere. The current row keeps the values it was read with.
    void lookAtFile();

    void addListener(RecordsetListener* l);
    void removeListener(RecordsetListener* l);

    // After a rollback on the connection: every open set on it reads its rows again.
    static void rolledBack(const Connection* conn);

private:
    RecordsetImpl() = default;
    // reloadTable: the table's definition is read again (and the schema checked); a set
    // changing its index keeps the one it holds.
    void build(bool reloadTable = true);
    void buildTable(bool reloadTable);
    void buildSqlKeyed();
    void buildSnapshot();
    void loadKeys(const QString& sql, const ValueList& params, int keyColumn);
    void indexFields();
    std::optional<ColumnRef> resolveOuter(const QString& field) const;
    std::optional<ColumnRef> resolveBase(const QString& field) const;
    const FieldDef* hiddenBaseField(const QString& field) const;
    void collectHiddenFields(const Condition& c);
    // A join's filter or sort on "Table.Field" that the query does not show: brought along
    // by the query under a name of its own; -1 when the name is not such a field.
    int joinedColumn(const QString& field) const;
    void collectJoinedColumns(const Condition& c, const QString& afterSelect);

    void ensureOpen() const;
    // A set opened on a table reads its first page when something first asks for its rows,
    // so that a set opened to Seek pays only for its Seek.
    void readFirstPage();
    // A set opened on a cached definition (openOnCachedTable): checks the schema, within the
    // caller's read scope, and makes the set again when it changed.
    void checkSchema();
    // checkSchema() in a read scope of its own, when the set still owes it; false otherwise.
    bool recheckSchema();
    void ensureUpdatable() const;
    bool hasCurrent() const;
    void requireCurrent() const;
    [[noreturn]] void failOnEmpty(); // a move to an end of a set with no row left
    const Value* currentRow();       // the current row's fields
    ValueList fetchByKey(qint64 key);
    // The row at a position, kept by the set until its row cache is dropped.
    const Value* readRow(int position);
    // The last page: a row of the statement kept after those read before it.
    void keepPageRow(const Query& q, int first);
    void dropRowCache(bool withPage = true);
    bool known(int position) const;
    int positionOf(qint64 key);
    int loadedPosition(qint64 key);
    int keyIndex(qint64 key); // in keys_; -1 when not there
    // floating: the row's key, when its position is not known (newPos is then left aside).
    void moveTo(int newPos, ValueList* preloaded = nullptr, std::optional<qint64> floating = std::nullopt);
    // Makes the row of the key, a member of the set not read yet, the current row without
    // reading the rows before it to know its position; false when its position is known or
    // the set is held whole. member: the row is known to belong to the set (a table set's
    // Seek), with `values`, its order values as found. settle() takes the position when
    // something needs it.
    bool floatTo(qint64 key, ValueList* preloaded = nullptr, bool member = false, ValueList values = {});
    void settle();
    // The current row found without its position left the set since (deleted, or out of
    // the filter): the set stands where its values as found put it among the rows it does
    // not hold, as on a row deleted through it; `sinceFound`: see rowsSinceFound_.
    void standWhereFound(qint64 key, int sinceFound);
    qint64 currentKey() const;
    void appendKey(qint64 key);
    // FindFirst and FindLast by one statement in the set's order; false when the set is not
    // held so (the search then reads the set), else true with noMatch_ set. The read scope
    // of the look before it ends once the statement has run, before the set moves.
    bool findInOrder(const Condition& c, bool forward, std::optional<ReadScope>& scope);
    int placeByIndex(qint64 key);
    void discardEdit();
    void reserveAutoNumberOf(int field);
    bool engineNumbersRows();
    void afterRollback();

    // Keyset reading
    void planPages();
    // wanted: the position the page is read to reach, if any; span: when given, only rows
    // whose id is less than the first row's id plus span are looked at.
    bool readPage(int wanted = -1, int span = 0);
    void readAll();
    // The rows read from the end, then those added through the set, follow the last row read.
    void finishReading();
    // A narrowed set past its first page: reads the rest at once when it is small.
    bool readRestThroughIndex();
    // Takes the rest of a set in row-id order, read at once, as its last rows.
    void takeRest(const std::vector<qint64>& rest);
    // A whole table in row-id order reached far on: reads the rest of its row ids at once
    // through an index; false when it is not such a set or no index holds them.
    bool readKeysAtOnce();
    bool reach(int position);
    int size();
    int unreadRows();
    int countUnread(); // counted afresh
    // A row taken from those not read yet: 1 when it is one more than they were counted.
    int tookUnread();
    // The rows of the filter after the row of the order's values and row id, through the
    // order's index; no values: every row of the filter.
    int countAfter(const ValueList& values, qint64 key);
    int restStart() const; // the position of the first row read from the end
    int tailStart() const;
    // Reading from the set's end: MoveLast, and a search or a position near the end.
    bool readBackPage();
    // Walking the order's index: a sorted and filtered set whose order an index serves, and
    // whose filter no index narrows to fewer rows than a walk looks at, finds its pages by
    // walking the index from where reading stands (backwards from the end when `back`)
    // and testing the rows against the filter a block at a time, where SQLite would read
    // every row its filter's index gives and sort them. The walk stops at a page of rows,
    // at the end of the rows not read (`ended`), or after a bound, where it stood (values, key).
    struct Walked {
        std::vector<qint64> keys;
        bool ended = false;
        ValueList values;
        qint64 key = 0;
    };
    bool walks();
    int weighWalk();
    bool filterKeepsMany();
    Walked walkOrder(bool back, int limit);
    // Runs a page statement, reading from the start or (back) from the end; the rows taken.
    // The cursor takes the values of row `cursorAt` (0: of every row).
    int takePage(const QString& sql, const ValueList& params, bool withRows, int cursorAt);
    int takeBackPage(const QString& sql, const ValueList& params, bool withRows, int cursorAt);
    // A field's comparisons of the filter, joined by AND: one range of its index.
    struct IndexRange {
        QString column; // as the statement names it
        QString sql;
        ValueList params;
    };
    // The ranges of the filter's comparisons an index serves, each field's as one; whole:
    // none unless the filter is made of such comparisons alone.
    std::vector<IndexRange> indexedRanges(bool whole) const;
    // The rows the filter keeps when an index serves each of its comparisons, in row-id
    // order: each field's range read from its index and intersected, a range much wider than
    // the narrowest tested by id instead. Nothing when a comparison has no index or every
    // range holds `most` rows or more.
    std::optional<std::vector<qint64>> membersThroughIndexes(int most);
    // "rowid IN (?,...)" for up to kRowsByKey ids from `from`, their values appended to
    // params, padded with the last one up to a power of two (8 at least): SQLite keeps a
    // statement for each length, so a few serve every length.
    static QString rowIdIn(const std::vector<qint64>& ids, size_t from, ValueList& params);
    // Those of the row ids that also meet `extra`, tested by id, in row-id order.
    std::vector<qint64> keptById(const std::vector<qint64>& ids, const QString& extra, const ValueList& extraParams);
    // The rows not read yet of a filtered set, counted from the rows membersThroughIndexes()
    // gives, less those read at either end; nothing when it gives none.
    std::optional<int> countThroughIndexes();
    // Takes the rows a walk found as a page from the start, or (back) from the end; the rows taken.
    int takeWalked(const Walked& w, bool back, bool withRows);
    bool nearerTheEnd(qint64 key);
    int backIndex(qint64 key);
    ValueList orderValuesOf(qint64 key);
    // The set's fields of a statement's row, the first at column `first`; the order's values.
    ValueList rowFrom(Query& q, int first) const;
    ValueList orderValuesFrom(Query& q, int first) const;
    qint64 keyAt(int position) const;
    bool isEmpty();
    // values: the row's order values, when it is one.
    bool isUnreadMember(qint64 key, ValueList* values = nullptr);
    // Appends " AND <the filter> AND <after the last row read>": the rows not read yet.
    void renderUnread(QString& sql, ValueList& params) const;
    // The same without the filter: the rows between the last read from the start and from the end.
    void renderBetweenEnds(QString& sql, ValueList& params) const;
    bool comesAfter(qint64 key, const ValueList& values, qint64 valuesKey);
    template <typename F>
    void notify(F f);

    // Changes made elsewhere. Before the set reads on: when anything was written elsewhere since it last looked, takes the rows that came among
    // the rows read and counts the rest again, within the caller's read scope.
    // version: the file's change counter when the caller has just read it.
    void followChanges(std::optional<qint64> version = std::nullopt);
    // The file's change counter (PRAGMA data_version); `unknown` on a file opened exclusive.
    qint64 fileVersion(qint64 unknown) const;
    // The bytes of the file's header that every commit changes, read without a statement; 0
    // on a file opened exclusive.
    qint64 headerStamp() const;
    // Before rows are kept when none are: the header as they are read. A move within the
    // next millisecond need not look again.
    void stampRows();
    // Before a move (at most once a millisecond): when the header changed since the rows kept
    // were read, they go, and the row the move reaches is read as it stands.
    void lookAtHeader();
    // Whether the set holds the row (read, placed or added through it): pages skip it.
    bool holds(qint64 key);
    // After a write through the set that began when the connection had made `before` changes:
    // that write is no change elsewhere.
    void wroteThrough(qint64 before);
    // The rows at `position` grew by `count` (shrank, when negative): the current position
    // moves with them, and the listeners hear it.
    void shiftRows(int position, int count);
    // The rows that meet the filter among those read from the start (back: from the end),
    // in the set's order.
    std::vector<qint64> membersRead(bool back);
    // Takes the rows a change elsewhere brought among the rows read, and sets strayed_; the
    // rows taken.
    int takeStrays();
    // A read scope over a look at what was written elsewhere and the reading after it, when
    // another connection may write the file.
    std::optional<ReadScope> readingOn(bool when = true);
    // The same into `scope`, when it holds none yet.
    void readingOn(std::optional<ReadScope>& scope);

    std::shared_ptr<Connection> conn_;
    Definition def_;
    std::shared_ptr<const TableDef> tdef_; // the table rows come from (Table, SqlKeyed)
    QHash<int, QString> seekSql_;          // by comparison and key length
    std::vector<bool> insertMask_;
    QString insertSql_;
    bool insertByRowId_ = false; // insertSql_ gives the row id
    std::vector<FieldInfo> fields_;
    QHash<QString, int> byName_;        // by name as written and in lower case
    std::vector<QString> quotedName_;   // per field, quoted as the set names it
    std::vector<QString> quotedSource_; // per field, quoted as its table names it
    QString baseColumns_;               // quoted source columns of fields_, for fetches and inserts
    QString fetchSql_;
    QString findSql_; // "SELECT rowid, <columns> FROM <table> WHERE "
    QString snapshotTable_;
    QStringList hiddenColumns_; // columns of the table a query does not show, named by filters or sorts
    struct JoinedColumn {
        QString table;
        QString field;
        FieldType type = FieldType::Text;
    };
    std::vector<JoinedColumn> joinedColumns_; // the same for a snapshot's joined tables; kept after its fields

    std::vector<qint64> keys_;    // read so far, in the set's order
    std::vector<qint64> tail_;    // added through a set not read to its end: shown after its rows
    bool complete_ = true;        // keys_ holds every row the set's statement gives
    std::optional<int> unread_;   // rows not read yet (placed_ ones aside), once counted
    std::vector<qint64> backRev_; // read from the set's end, the last row first; they follow the unread rows
    std::unordered_map<qint64, int> backLookup_; // index in backRev_
    bool backLookupValid_ = false;
    std::unordered_set<qint64> placed_; // rows given their place by the set; pages skip them
    // What was written elsewhere, as the set last looked: the connection's changes (its own
    // writes counted in) and the file's change counter.
    qint64 changesSeen_ = 0;
    qint64 fileVersion_ = 0;
    qint64 keptVersion_ = -1; // the file's change counter when lookAtFile() last looked; -1: never
    qint64 keptChanges_ = 0;  // the connection's changes then, less those through the set
    bool looked_ = false;     // the set has looked once: what it holds is measured from there
    bool elsewhere_ = false;  // a change elsewhere was noticed since the set opened
    // Rows read that the last look found outside the parts read (sorted sets): among the
    // rows not read yet, they are not counted there.
    std::vector<qint64> strayed_;
    bool sortedByKey_ = false;
    std::vector<ValueList> rows_; // snapshots
    std::unordered_map<qint64, int> lookup_;
    bool lookupValid_ = false;

    // Keyset pages (table sets): the order, the filter, and where the last page ended.
    SortList pageOrder_;
    QString pageFilter_; // the WHERE part without the keyword; empty: none
    ValueList pageParams_;
    QString pageSelect_;      // "SELECT rowid, <order columns> FROM <table>"
    QString firstPageSelect_; // the same with every column
    QString pageOrderSql_;    // " ORDER BY ..., rowid LIMIT ?"
    ValueList cursorValues_;
    qint64 cursorKey_ = 0;
    bool cursorSet_ = false;
    int pagesRead_ = 0;
    QString backOrderSql_; // " ORDER BY <the order backwards>, rowid DESC LIMIT ?"
    ValueList backValues_; // the earliest row read from the end, where reading from the end goes on
    qint64 backKey_ = 0;
    bool backSet_ = false;
    int backPagesRead_ = 0;
    bool narrowedByIndex_ = false;      // read whole through the filter's index, then put in row-id order
    bool restThroughIndex_ = false;     // the rest of a narrowed set is still to be tried through the index
    int walkRows_ = -1;                 // the most rows a walk looks at; 0: not walked; -1: not weighed yet
    bool filterWeighed_ = false;        // whether the filter keeps many rows has been asked
    std::optional<bool> keysFromIndex_; // whether an index gives the table's row ids
    bool firstPageDue_ = false;         // opened without reading: readFirstPage() reads
    bool schemaUnchecked_ = false;      // opened on a cached definition: checkSchema() checks

    int pos_ = -1;
    std::optional<qint64> floating_; // the current row while its position is not known (pos_ -1)
    ValueList floatingValues_;       // its order values when it was found
    // The first rows read (a Table set's first page), when they were read after the current
    // row was found without its place.
    int rowsSinceFound_ = 0;
    bool onDeleted_ = false;
    bool rowLoaded_ = false;
    const Value* current_ = nullptr; // the current row's fields: in the page, rowCache_, rows_ or ownRow_
    ValueList ownRow_;

    EditMode mode_ = EditMode::None;
    ValueList buffer_;
    std::vector<bool> dirty_;
    qint64 editKey_ = 0;
    std::optional<bool> engineNumbers_; // the table is declared AUTOINCREMENT, once asked
    ValueList newRow_;                  // what AddNew starts from: the default values
    Bookmark lastModified_;
    bool noMatch_ = false;
    std::unordered_map<qint64, ValueList> rowCache_; // rows read with their block
    int pageFrom_ = 0;                               // the position of the first row the last page brought
    std::vector<qint64> pageKeys_;                   // that page's rows, by position
    // Their fields, row after row. A page read writes over the values of the one before it:
    // each text read takes the place, and the memory, of one that goes.
    std::vector<Value> pageValues_;
    qint64 rowCacheChanges_ = -1;
    qint64 rowsStamp_ = 0;      // headerStamp() before the rows kept were read
    qint64 headerLookedAt_ = 0; // when lookAtHeader() last read it, in microseconds of the steady clock
    int lastBlockFirst_ = 0;
    QString blockSql_;
    bool closed_ = false;
    bool inUpdate_ = false;

    std::vector<RecordsetListener*> listeners_;
};

} // namespace db::detail
