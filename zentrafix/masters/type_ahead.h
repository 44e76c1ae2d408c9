#pragma once
#include <QString>

namespace db {
class Condition;
class Database;
class Recordset;
} // namespace db

namespace zentrafix {

// The type-ahead search of the pickers: the first row, in the order the rows of `table` that
// meet `where` are stored, whose `field` (a text field), trimmed of blanks and in upper case,
// begins with `typed` (trimmed, in upper case; empty text matches the first row stored).
// Answers a set standing on that row, or a closed set when no row begins so. Quotes and
// wildcard characters in the text are plain text. Throws db::Error when the table cannot be
// read: a failed search is not "nothing found".
db::Recordset findTypedPrefix(db::Database& database, const QString& table, const db::Condition& where,
                              const QString& field, const QString& typed);

} // namespace zentrafix
