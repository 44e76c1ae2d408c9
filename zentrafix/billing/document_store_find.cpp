/*
 * Reads stored documents back without writing anything. findDocument loads a header by key, with
 * its fields under upper-case names, together with its lines, whether PAGADAS lists it and its
 * client's tariff. storedTotals recovers the rates, percents and carriage that header kept.
 * budgetForInvoice and deliveryNotesForSummary load the budgets and delivery notes an invoice
 * takes over, each with a snapshot of its header and line rows for the later save check. The
 * summary gathers candidate rows through rowsNamed's two CLIENTE ranges, then filters them by
 * FACTURA, key, skip list, date and trimmed client.
 */
#include "zentrafix/billing/document_store.h"

#include "zentrafix/billing/document_store_rows.h"

#include "platform/db/database.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/format_number.h"

#include <QLocale>
#include <algorithm>
#include <map>

namespace zentrafix {

using runtime::Currency;
using namespace store;

namespace {

Currency currencyOf(const db::Value& value)
{
    if (value.kind() == db::Value::Currency)
        return Currency::fromRaw(value.toCurrencyScaled());
    return Currency::fromDouble(value.toDouble()).value_or(Currency());
}

// A stored document date: FECHA as dd/mm/yyyy (or dd/mm/yy), else the number FECHAREAL.
QDate storedDate(const db::Value& fecha, const db::Value& fechaReal)
{
    // FECHA wins when present: a Date value is taken as it is, and text is parsed in Spanish
    // day-month order. Otherwise FECHAREAL packs yyyymmdd, split as n / 10000, n / 100 % 100 and n
    // % 100. A zero or malformed number gives an invalid QDate, which the caller skips.
    static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    if (!fecha.isNull()) {
        if (fecha.kind() == db::Value::Date)
            return fecha.toDate();
        if (const std::optional<QDate> d = runtime::CDate(fecha.toString().trimmed(), spanish))
            return *d;
    }
    const qint64 n = fechaReal.toInt64();
    return QDate(int(n / 10000), int(n / 100 % 100), int(n % 100));
}

// A CABECERA row: the fields asked for and, for a delivery note (FACTURA False), every field.
struct NamedRow {
    // `fields` follows the order asked for. `whole` stays empty unless FACTURA is non-null and
    // false.
    db::ValueList fields;
    db::ValueList whole;
};

// The CABECERA rows whose CLIENTE may be the name once trimmed, in the order they were
// stored: the name followed by blanks at most, and whatever begins with a blank, both found
// through the CLIENTE index rather than by reading the whole table. FACTURA comes first.
std::vector<NamedRow> rowsNamed(db::Database& datos, const QString& name, std::initializer_list<const char*> fields)
{
    const QString cliente = QStringLiteral("CLIENTE");
    // The first range catches the name followed by up to 60 trailing blanks. The second catches
    // values sorting below "!", such as those that begin with a blank. Rows either range returns
    // are filtered again by the caller.
    const db::Condition ranges[] = {
        db::ge(cliente, name) && db::le(cliente, name + QString(60, QLatin1Char(' '))),
        db::lt(cliente, QStringLiteral("!")),
    };
    // Keyed by bookmark, so a row both ranges return is kept only once, and the rows come out in
    // ascending bookmark key.
    std::map<qint64, NamedRow> byKey;
    for (const db::Condition& range : ranges) {
        db::Recordset rs = datos.openRecordset(QStringLiteral("CABECERA"), range);
        std::vector<int> at;
        for (const char* field : fields)
            at.push_back(rs.fieldIndex(QString::fromLatin1(field)));
        for (; !rs.eof(); rs.moveNext()) { // a set opens on its first row
            NamedRow row;
            for (int i : at)
                row.fields.push_back(rs.value(i));
            // FACTURA must be the first field asked for, since only a non-null false value here
            // copies the whole row.
            if (!row.fields[0].isNull() && !row.fields[0].toBool())
                row.whole = currentRow(rs);
            byKey.insert_or_assign(rs.bookmark().key, std::move(row));
        }
    }
    std::vector<NamedRow> rows;
    rows.reserve(byKey.size());
    for (auto& [key, row] : byKey)
        rows.push_back(std::move(row));
    return rows;
}

} // namespace

std::optional<FoundDocument> findDocument(db::Database& datos, EditorKind editor, qint64 key)
{
    // A key <= 0 answers nullopt without querying.
    if (key <= 0)
        return std::nullopt;
    const DocumentTables tables = tablesOf(editor);
    db::Recordset header = datos.openRecordset(tables.header, db::eq(QStringLiteral("FRAREAL"), key));
    if (header.recordCount() == 0)
        return std::nullopt;
    header.moveFirst();
    FoundDocument found;
    // Stored under upper-case names, matching FoundDocument::field, which upper-cases the name it
    // is asked for.
    for (int i = 0; i < header.fieldCount(); ++i)
        found.header.insert(header.fieldInfo(i).name.toUpper(), header.value(i));
    found.lines = readLines(datos, tables.lines, key);
    found.outstanding = editor == EditorKind::Invoice
        && hasRows(datos, QStringLiteral("PAGADAS"), db::eq(QStringLiteral("FRAREAL"), key));
    // Lines added to it are priced at its client's tariff.
    if (const db::Value client = found.field(QStringLiteral("CLIENTE"));
        editor != EditorKind::Order && !client.isNull()) {
        db::Recordset clients
            = datos.openRecordset(QStringLiteral("CLIENTES"), db::eq(QStringLiteral("CLIENTE"), client));
        if (clients.recordCount() > 0) {
            clients.moveFirst();
            found.clientTariff = tariffOf(clients.value(QStringLiteral("TARIFA")));
        }
    }
    return found;
}

// " 3 " gives 3. Empty or non-numeric text gives 0, because QString::toInt returns 0 on failure.
int tariffOf(const db::Value& TARIFA) { return TARIFA.toString().trimmed().toInt(); }

TotalsInput storedTotals(const FoundDocument& doc, EditorKind editor)
{
    // TIVA, TIVA2 and TIVA3 become rates[0..2], TDESCUENTO and TRE the two percents, and PORTES
    // the carriage.
    TotalsInput in;
    in.kind = editor;
    in.rates = {currencyOf(doc.field(QStringLiteral("TIVA"))), currencyOf(doc.field(QStringLiteral("TIVA2"))),
                currencyOf(doc.field(QStringLiteral("TIVA3")))};
    in.discountPercent = currencyOf(doc.field(QStringLiteral("TDESCUENTO")));
    in.surchargePercent = currencyOf(doc.field(QStringLiteral("TRE")));
    in.carriage = currencyOf(doc.field(QStringLiteral("PORTES")));
    return in;
}

std::optional<TakenBudget> budgetForInvoice(db::Database& datos, qint64 budgetKey, double firstRate)
{
    if (budgetKey <= 0)
        return std::nullopt;
    db::Recordset header
        = datos.openRecordset(QStringLiteral("CABECERAPRESUPUESTO"), db::eq(QStringLiteral("FRAREAL"), budgetKey));
    if (header.recordCount() == 0)
        return std::nullopt;
    header.moveFirst();
    TakenBudget budget;
    budget.kind = EditorKind::Budget;
    budget.key = budgetKey;
    budget.number = header.value(QStringLiteral("NUMERO")).toInt64();
    budget.header = currentRow(header);
    budget.APARATO = header.value(QStringLiteral("APARATO")).toString();
    budget.NUMEROSERIE = header.value(QStringLiteral("NUMEROSERIE")).toString();
    // The snapshots of the header and line rows let the save find out whether the budget changed
    // after it was taken.
    budget.lines = readLines(datos, QStringLiteral("LINEAPRESUPUESTO"), budgetKey, &budget.storedLines);
    for (EditedLine& line : budget.lines)
        line.IVA = firstRate; // budget lines have no rate of their own
    return budget;
}

QString deliveryNoteHeading(qint64 number, QDate date)
{
    // The number is formatted with the grouping mask, and the date always as dd/MM/yyyy.
    return QStringLiteral("ALBARAN Nº:") + runtime::Format(double(number), u"####,###,###")
        + QStringLiteral(" CON FECHA :") + date.toString(QStringLiteral("dd/MM/yyyy"));
}

std::vector<TakenDeliveryNote> deliveryNotesForSummary(db::Database& datos, const QString& client, QDate first,
                                                       QDate last, const std::vector<qint64>& skip,
                                                       const std::function<void(int)>& progress)
{
    std::vector<TakenDeliveryNote> notes;
    // The trimmed name serves both the index ranges and the final case-insensitive comparison.
    const QString wanted = client.trimmed();
    const std::vector<NamedRow> candidates
        = rowsNamed(datos, wanted, {"FACTURA", "FRAREAL", "NUMERO", "FECHA", "FECHAREAL", "CLIENTE", "PORTES"});
    const int count = int(candidates.size());
    int shown = -1;
    for (int r = 0; r < count; ++r) {
        // The product is taken in qint64, so large counts cannot overflow. With 3 rows the steps
        // are 33, 66 and 100; a percent is reported only when it changes.
        const int percent = int(qint64(100) * (r + 1) / count);
        if (progress && percent != shown) {
            shown = percent;
            progress(percent);
        }
        const NamedRow& header = candidates[std::size_t(r)];
        const db::ValueList& row = header.fields;
        const db::Value& factura = row[0];
        const qint64 key = row[1].toInt64();
        // Delivery notes only: an empty FACTURA is neither; a row without a key is a cash
        // entry, not a document.
        if (factura.isNull() || factura.toBool() || row[1].isNull() || key <= 0)
            continue;
        if (std::find(skip.begin(), skip.end(), key) != skip.end())
            continue;
        // Rows with no valid date, or a date outside first..last inclusive, are dropped.
        const QDate date = storedDate(row[3], row[4]);
        if (!date.isValid() || date < first || date > last)
            continue;
        // The ranges also return other names, such as those beginning with blanks, so the trimmed,
        // case-insensitive match decides.
        if (row[5].toString().trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;

        TakenDeliveryNote note;
        note.kind = EditorKind::Invoice;
        note.key = key;
        note.number = row[2].toInt64();
        note.header = header.whole;
        note.carriage = readMoney(row[6]);
        // The heading line carries only CODIGO "*" and the description; the note's own lines
        // follow it in stored order.
        EditedLine heading;
        heading.CODIGO = QStringLiteral("*");
        heading.DESCRIPCION = deliveryNoteHeading(note.number, date);
        note.lines.push_back(heading);
        for (EditedLine& line : readLines(datos, QStringLiteral("LINEA"), key, &note.storedLines))
            note.lines.push_back(std::move(line));
        notes.push_back(std::move(note));
    }
    // Reports 100 even when there were no candidates, as in that case the loop never ran.
    if (progress && shown < 100)
        progress(100);
    return notes;
}

} // namespace zentrafix
