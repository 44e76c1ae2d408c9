#pragma once
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;               // Text: characters (0 = no limit); Binary: bytes
    bool required = false;      // Null refused
    bool autoIncrement = false; // AutoNumber: a Long numbered by the database, the row's key
    Value defaultValue;         // what AddNew starts the field with

    FieldDef() = default;
    FieldDef(QString n, FieldType t, int s = 0, bool req = false) : name(std::move(n)), type(t), size(s), required(req)
    {}
    static FieldDef autoNumber(QString n)
    {
        FieldDef f(std::move(n), FieldType::Long, 0, true);
        f.autoIncrement = true;
        return f;
    }
};

struct IndexDef {
    QString name;
    QStringList fields; // in key order, ascending
    bool unique = false;
};

// A relation from this table's fields to the key of another table.
struct RelationDef {
    QStringList fields;
    QString foreignTable;
    QStringList foreignFields;  // an AutoNumber field or fields with a unique index
    bool cascadeDelete = false; // deleting the row of foreignTable deletes the rows that point to it
    bool cascadeUpdate = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields; // in definition order
    QList<IndexDef> indexes;
    QList<RelationDef> relations;

    int fieldIndex(const QString& field) const; // case-insensitive; -1 when absent
    const FieldDef* field(const QString& field) const;
    const IndexDef* index(const QString& name) const;
    const FieldDef* autoNumberField() const;
};

} // namespace db
