#pragma once
#include "platform/runtime/currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Value;
}

namespace zentrafix {

// A day as the number yyyymmdd that FECHAREAL holds.
qint64 dayNumber(const QDate& date);

// Field values of the money books: nullopt for Null.
namespace ledger {
std::optional<qint64> whole(const db::Value& value);
std::optional<QString> text(const db::Value& value);
std::optional<runtime::Currency> money(const db::Value& value);
} // namespace ledger

} // namespace zentrafix
