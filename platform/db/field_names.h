#pragma once
// Internal: field names as programs write them in filters, sorts and lookups.
#include <QString>

namespace db::detail {

// The name without the brackets or double quotes around it.
QString stripBrackets(QString s);

inline bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A field name as written: "Field", "Table.Field", "[Table].[Field]", "[Name.With dot]".
struct SplitName {
    QString table; // empty when not qualified
    QString field;
};

SplitName splitName(const QString& raw);

} // namespace db::detail
