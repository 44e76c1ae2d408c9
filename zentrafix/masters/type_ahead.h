#pragma once
#include <QString>

namespace db {
class Recordset;
}

namespace zentrafix {

// The type-ahead search of the pickers: walks `stored` from its first row, in the order the
// rows are stored, to the first row whose `field`, trimmed of blanks and in upper case,
// begins with `typed` (trimmed, in upper case; empty text matches the first row). On a
// match the set stays on that row and the answer is true; otherwise it is false and the
// set's position is undefined. Quotes and wildcard characters in the text are plain text.
// Throws db::Error when the set cannot be read: a failed search is not "nothing found".
bool findTypedPrefix(db::Recordset& stored, const QString& field, const QString& typed);

} // namespace zentrafix
