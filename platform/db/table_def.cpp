/*
 * Looks up fields, indexes and the AutoNumber field in a TableDef by linear scan; names compare
 * case-insensitively and the first match wins.
 */
#include "platform/db/table_def.h"

namespace db {

int TableDef::fieldIndex(const QString& f) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(f, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldDef* TableDef::field(const QString& f) const
{
    const int i = fieldIndex(f);
    // Returns a pointer into fields, or nullptr when the name is absent.
    return i < 0 ? nullptr : &fields[i];
}

const IndexDef* TableDef::index(const QString& n) const
{
    for (const IndexDef& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Returns the first field marked autoIncrement.
const FieldDef* TableDef::autoNumberField() const
{
    for (const FieldDef& f : fields)
        if (f.autoIncrement)
            return &f;
    return nullptr;
}

} // namespace db
