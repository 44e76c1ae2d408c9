#pragma once
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <memory>

namespace db {

enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, IsNull, IsNotNull };

// A structured row condition: field, operator and value, combined with AND and OR. Field
// names ("CLIENTE", or "Monedas.Valor") are checked against the record set or table it is
// used on; values are always bound, converted to the field's type. Text comparisons use
// the Spanish collation (case-insensitive); Like takes the old wildcards * ? # [ ].
// An empty condition selects every row; empty operands of && and || are left out.
class Condition {
public:
    enum class Kind { Empty, Compare, And, Or };

    Condition() = default;
    static Condition compare(const QString& field, Op op, const Value& value = {});

    Kind kind() const;
    bool isEmpty() const { return kind() == Kind::Empty; }
    // Compare nodes:
    const QString& field() const;
    Op op() const;
    const Value& value() const;
    // And / Or nodes:
    const Condition& left() const;
    const Condition& right() const;

    // The condition as text for showing to the user, in the old SQL style:
    // CLIENTE = 'O''Neil' AND FECHAREAL >= 20240101, Billetes.Repetido = -1,
    // FechaAdquisicion >= #01-02-1999#. Never executed.
    QString toText() const;

    friend Condition operator&&(const Condition& a, const Condition& b);
    friend Condition operator||(const Condition& a, const Condition& b);

    struct Node;

private:
    std::shared_ptr<const Node> node_;
};

Condition eq(const QString& field, const Value& value); // = (with Null: IS NULL)
Condition ne(const QString& field, const Value& value); // <> (with Null: IS NOT NULL)
Condition lt(const QString& field, const Value& value);
Condition le(const QString& field, const Value& value);
Condition gt(const QString& field, const Value& value);
Condition ge(const QString& field, const Value& value);
Condition like(const QString& field, const QString& pattern);
Condition isNull(const QString& field);
Condition isNotNull(const QString& field);

// Text of an operator as the old SQL wrote it ("=", "<>", "<", "<=", ">", ">=", "LIKE").
QString opText(Op op);

struct Sort {
    QString field;
    bool descending = false;
};
using SortList = QList<Sort>;

// "Referencia ASC, Valor DESC"
QString sortText(const SortList& order);

// A WHERE part and an ORDER BY part kept together, such as a collection's filter.
struct Selection {
    Condition where;
    SortList order;
    // " WHERE <condition> ORDER BY <field> ASC", each part only when present.
    QString toText() const;
};

} // namespace db
