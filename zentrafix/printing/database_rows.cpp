/*
 * Turns database rows into the plain structs the printers use. Every reader goes through field,
 * which gives nullopt when the set has no such column or the value is Null, so those fields come
 * out empty. The typed readers also give nullopt when a value does not convert. readTemplateRow
 * and templateSource look up a TEXTO row by name and treat database errors as "not found". The
 * other functions read the current row of a set the caller has positioned, except
 * linesFromRecordset, which walks the whole set.
 */
#include "zentrafix/printing/database_rows.h"

#include "zentrafix/printing/listing_settings.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

namespace zentrafix {
namespace {

std::optional<db::Value> field(const db::Recordset& rs, const QString& name)
{
    // A negative index means the set has no column by that name, so the value is never read.
    const int index = rs.fieldIndex(name);
    if (index < 0)
        return std::nullopt;
    db::Value v = rs.value(index);
    if (v.isNull())
        return std::nullopt;
    return v;
}

std::optional<QString> textField(const db::Recordset& rs, const QString& name)
{
    const auto v = field(rs, name);
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

std::optional<runtime::Currency> moneyField(const db::Recordset& rs, const QString& name)
{
    const auto v = field(rs, name);
    if (!v)
        return std::nullopt;
    bool ok = false;
    // The value is read as the scaled integer that Currency::fromRaw takes; a value that does not
    // convert gives nullopt, the same as Null.
    const qint64 raw = v->toCurrencyScaled(&ok);
    return ok ? std::optional(runtime::Currency::fromRaw(raw)) : std::nullopt;
}

std::optional<double> numberField(const db::Recordset& rs, const QString& name)
{
    const auto v = field(rs, name);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const double d = v->toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

} // namespace

std::optional<TemplateRow> readTemplateRow(db::Database& database, const QString& name)
{
    try {
        // If several rows share the name, the first row the set yields is the one read.
        db::Recordset rs = database.openRecordset(QStringLiteral("TEXTO"), db::eq(QStringLiteral("NOMBRE"), name));
        if (rs.eof())
            return std::nullopt;
        TemplateRow row;
        // A Null NOMBRE still gives back the name that was asked for.
        row.NOMBRE = textField(rs, QStringLiteral("NOMBRE")).value_or(name);
        row.TEXTO = textField(rs, QStringLiteral("TEXTO")).value_or(QString());
        row.LETRA = textField(rs, QStringLiteral("LETRA")).value_or(QString());
        // PUNTOS may hold a number or text. A number becomes text, so 9 gives "9" and 9.5 gives
        // "9.5"; only a value that does not read as a number falls back to its own text.
        if (const auto size = numberField(rs, QStringLiteral("PUNTOS")))
            row.PUNTOS = QString::number(*size);
        else
            row.PUNTOS = textField(rs, QStringLiteral("PUNTOS")).value_or(QString());
        return row;
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

std::function<std::optional<TemplateRow>(const QString&)> templateSource(db::Database& database)
{
    // The lambda holds the database by reference, so the database must outlive the returned
    // function; each call queries TEXTO again.
    return [&database](const QString& name) { return readTemplateRow(database, name); };
}

BusinessRow businessFromRecord(const db::Recordset& rs)
{
    BusinessRow b;
    b.NOMBRE_COMERCIAL = textField(rs, QStringLiteral("NOMBRE_COMERCIAL"));
    b.NOMBRE_FISCAL = textField(rs, QStringLiteral("NOMBRE_FISCAL"));
    b.DIRECCION = textField(rs, QStringLiteral("DIRECCION"));
    b.CP = textField(rs, QStringLiteral("CP"));
    b.POBLACION = textField(rs, QStringLiteral("POBLACION"));
    b.TELEFONO = textField(rs, QStringLiteral("TELEFONO"));
    b.FAX = textField(rs, QStringLiteral("FAX"));
    b.CIF = textField(rs, QStringLiteral("CIF"));
    b.NZENTRA = textField(rs, QStringLiteral("NZENTRA"));
    // DOBLEMONEDA and DIVIDE are set only from a present, non-Null field; otherwise they keep
    // BusinessRow's defaults.
    if (const auto v = field(rs, QStringLiteral("DOBLEMONEDA")))
        b.DOBLEMONEDA = v->toBool();
    if (const auto v = field(rs, QStringLiteral("DIVIDE")))
        b.DIVIDE = v->toBool();
    b.EURO = numberField(rs, QStringLiteral("EURO"));
    return b;
}

ListingPrintSettings listingSettingsFromRecord(const db::Recordset& rs, const QString& prefix)
{
    ListingPrintSettings s;
    s.LETRA = textField(rs, prefix + QStringLiteral("_LETRA")).value_or(QString());
    s.PUNTOS = textField(rs, prefix + QStringLiteral("_PUNTOS")).value_or(QString());
    s.LINEAS = textField(rs, prefix + QStringLiteral("_LINEAS")).value_or(QString());
    return s;
}

CounterpartyRow counterpartyFromRecord(const db::Recordset& rs, const QString& nameField)
{
    CounterpartyRow c;
    c.name = textField(rs, nameField);
    c.DIRECCION = textField(rs, QStringLiteral("DIRECCION"));
    c.CP = textField(rs, QStringLiteral("CP"));
    c.POBLACION = textField(rs, QStringLiteral("POBLACION"));
    c.DNI = textField(rs, QStringLiteral("DNI"));
    c.TELEFONOS = textField(rs, QStringLiteral("TELEFONOS"));
    return c;
}

std::vector<DocumentLine> linesFromRecordset(db::Recordset& rs)
{
    std::vector<DocumentLine> lines;
    // An empty set returns at once, without moving in it.
    if (rs.recordCount() == 0)
        return lines;
    // Rewinding first makes the lines start at the first row, whatever the set's position was on
    // entry.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DocumentLine line;
        line.CODIGO = textField(rs, QStringLiteral("CODIGO"));
        line.DESCRIPCION = textField(rs, QStringLiteral("DESCRIPCION"));
        line.CANTIDAD = numberField(rs, QStringLiteral("CANTIDAD"));
        line.NETO = moneyField(rs, QStringLiteral("NETO"));
        line.PT = moneyField(rs, QStringLiteral("PT"));
        lines.push_back(line);
    }
    return lines;
}

} // namespace zentrafix
