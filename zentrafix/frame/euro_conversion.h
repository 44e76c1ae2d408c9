#pragma once
#include <QStringList>
#include <functional>

namespace db {
class Database;
}

namespace zentrafix {

// The prices of an article that the conversion rewrites, in the order they are written.
QStringList convertedPriceFields();

enum class TargetCurrency { Pesetas, Euros };

// Converts the nine prices of every ARTICULOS row with `rate` pesetas per euro: divided by
// the rate into euros, multiplied by it into pesetas; a price without a value stays without
// one and nothing else changes. The rate is kept as CONFIGURACION.EURO. Everything lands in
// one transaction: when any row or price cannot be written, nothing changes and db::Error
// is thrown. A rate that is not a number greater than 0 is refused (db::Error InvalidArgument).
// `progress` hears (rows done, rows in all) after each row. Answers the number of rows.
int convertPrices(db::Database& datos, double rate, TargetCurrency target,
                  const std::function<void(int done, int total)>& progress = {});

} // namespace zentrafix
