#pragma once
// Internal: reading and rewriting the SQL text stored in the schema.
#include <QString>
#include <vector>

namespace db::detail {

// The SQL text with every COLLATE ES (any case, quoted or not) naming the text collation
// instead; string literals, quoted names and comments are left as they are.
QString withTextCollationRenamed(const QString& sql);

// One part of a CREATE INDEX column list.
struct IndexTerm {
    qsizetype begin = 0; // the name, or the whole expression, in the statement
    qsizetype end = 0;
    QString field;              // the field it orders by, bare or through the sort key; empty for
                                // any other expression
    bool keyed = false;         // es_key(field)
    QString collation;          // named after COLLATE, if any
    qsizetype collationEnd = 0; // the end of the COLLATE clause; end when there is none
};

// The parts of a CREATE INDEX statement's column list, in order; empty when the text is
// not such a statement.
std::vector<IndexTerm> indexTerms(const QString& createIndexSql);

} // namespace db::detail
