#pragma once
// Internal: what the layer needs to know of a SELECT text written in a program's code.
#include <QString>

namespace db::detail {

struct SqlShape {
    bool isSelect = false;  // begins with SELECT
    bool plainRows = false; // no DISTINCT, GROUP BY, HAVING or compound: one row per table row
    QString afterSelect;    // the text after the leading SELECT keyword
};

SqlShape analyseSql(const QString& sql);

// True when the text is a bare name (letters, digits, blanks, _ and $), as a table name is.
bool looksLikeName(const QString& text);

} // namespace db::detail
