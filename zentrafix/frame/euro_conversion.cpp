/*
 * Rewrites the nine article prices between pesetas and euros with one rate and stores that rate in
 * CONFIGURACION. convertPrices checks the rate and opens a transaction. It walks every ARTICULOS
 * row and passes each field to converted, which turns it into a scaled currency amount and back.
 * It then stores EURO and commits. Any db::raise on the way leaves before the commit.
 */
#include "zentrafix/frame/euro_conversion.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/runtime/currency.h"

#include <cmath>

namespace zentrafix {

// The list order is also the order in which each row's fields are converted.
QStringList convertedPriceFields()
{
    return {QStringLiteral("COSTO1"), QStringLiteral("COSTO2"), QStringLiteral("COSTO3"),
            QStringLiteral("PVP1"),   QStringLiteral("PVP2"),   QStringLiteral("PVP3"),
            QStringLiteral("PVPI1"),  QStringLiteral("PVPI2"),  QStringLiteral("PVPI3")};
}

namespace {

db::Value converted(const db::Value& price, double rate, TargetCurrency target, const QString& field)
{
    // A null price is handed back untouched, so an empty price stays empty in either direction.
    if (price.isNull())
        return price;
    bool ok = false;
    const qint64 raw = price.toCurrencyScaled(&ok);
    if (!ok)
        db::raise(db::TypeMismatch, field);
    const runtime::Currency amount = runtime::Currency::fromRaw(raw);
    // For example, 1663.86 pesetas at a rate of 166.386 gives 10 euros, and 10 euros gives 1663.86
    // pesetas.
    const runtime::Currency result = target == TargetCurrency::Euros ? amount / rate : amount * rate;
    if (!result.isValid())
        db::raise(db::Overflow, field);
    return db::Value::fromCurrencyScaled(result.raw());
}

} // namespace

int convertPrices(db::Database& datos, double rate, TargetCurrency target,
                  const std::function<void(int, int)>& progress)
{
    // The negated isfinite test also refuses NaN and infinities, which a plain `rate <= 0` would
    // let through.
    if (!std::isfinite(rate) || rate <= 0)
        db::raise(db::InvalidArgument, QStringLiteral("valor del cambio"));
    const QStringList fields = convertedPriceFields();

    db::Transaction tx(datos);
    db::Recordset articulos = datos.openRecordset(QStringLiteral("ARTICULOS"));
    const int total = articulos.recordCount();
    int done = 0;
    // The progress callback only runs inside this branch, so it never receives a total of 0.
    if (total > 0) {
        articulos.moveFirst();
        while (!articulos.eof()) {
            articulos.edit();
            for (const QString& f : fields)
                articulos.setValue(f, converted(articulos.value(f), rate, target, f));
            articulos.update();
            ++done;
            if (progress)
                progress(done, total);
            articulos.moveNext();
        }
    }
    // Only the current row after opening gets EURO. The rate is stored even when there are no
    // articles, and it is not stored when CONFIGURACION has no rows.
    db::Recordset configuracion = datos.openRecordset(QStringLiteral("CONFIGURACION"));
    if (configuracion.recordCount() > 0) {
        configuracion.edit();
        configuracion.setValue(QStringLiteral("EURO"), rate);
        configuracion.update();
    }
    // The commit comes after the last article and the EURO write, so a failure in any of them
    // throws before it.
    tx.commit();
    return done;
}

} // namespace zentrafix
