#pragma once
// Internal: turns structured conditions into SQL with bound values, and evaluates them
// over rows held in memory.
#include "platform/db/condition.h"

#include <functional>
#include <optional>
#include <vector>

namespace db {
struct TableDef;
}

namespace db::detail {

struct ColumnRef {
    QString sql; // quoted column reference as it stands in the statement
    FieldType type = FieldType::Text;
    bool typed = true; // false: type unknown (an expression); values bound as given
    int index = -1;    // column position, for evaluation in memory
};
using ColumnResolver = std::function<std::optional<ColumnRef>(const QString& field)>;

// Appends the condition's SQL to sql and its values (in storage form) to params.
// Throws Error UnknownField / CriteriaTypeMismatch.
void renderCondition(const Condition& c, const ColumnResolver& resolve, QString& sql, ValueList& params);
// Appends "ORDER BY ..." terms (without the keywords) for the sort list.
void renderOrder(const SortList& order, const ColumnResolver& resolve, QString& sql);
// Appends a condition true for the rows that come after one row in the order `order` then
// row id (`rowid` names it in the statement): `values` are that row's stored values of the
// order's fields, `key` its row id. Keyset reading goes on from the last row read with it.
void renderAfter(const SortList& order, const ColumnResolver& resolve, const ValueList& values, const QString& rowid,
                 qint64 key, QString& sql, ValueList& params);
// The same for the rows that come before that row; reading from a set's end goes on with it.
void renderBefore(const SortList& order, const ColumnResolver& resolve, const ValueList& values, const QString& rowid,
                  qint64 key, QString& sql, ValueList& params);
// The rows renderAfter keeps, as disjoint conditions each of which an index on the order
// serves as one range (SQLite serves only the first term of an OR from an index): counted
// apart, they add up to the rows after the row.
// Each part also tells how it bounds the order's first field against the row's value.
enum class LeadBound { None, Above, Below, Equal };
struct SqlPart {
    QString sql;
    ValueList params;
    LeadBound lead = LeadBound::None;
};
std::vector<SqlPart> afterRanges(const SortList& order, const ColumnResolver& resolve, const ValueList& values,
                                 const QString& rowid, qint64 key);
// The order run backwards (the row id too, where a statement adds it).
SortList reversed(const SortList& order);

// A column as it is compared and ordered: "col" COLLATE SPANISH for Text and Memo, the
// collation their indexes are built in, the column itself otherwise.
QString orderTerm(const QString& quotedColumn, FieldType type);
// The same for a field of the table, by name (a name the table lacks is taken as not text).
QString orderTerm(const TableDef& table, const QString& field);

// Evaluates the condition on a row held in memory.
bool evaluateCondition(const Condition& c, const ColumnResolver& resolve, const ValueList& row);

// The value's form in the database: Bool -1/0, Currency ten-thousandths, Date ISO text.
Value storageForm(const Value& v);
QString quoteIdentifier(const QString& name);

} // namespace db::detail
