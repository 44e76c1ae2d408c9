/*
 * Stores a new invoice or delivery note. It computes the totals from the lines and refuses a bad
 * key or date, a line whose VAT rate matches none of the document's, invalid totals or a key
 * already stored. Then, in one transaction, it writes the CABECERA header, marks the workshop
 * ticket as invoiced, adds a PAGADAS row for an outstanding invoice, and writes the LINEA rows,
 * lowering stock when asked. It also raises the CONFIGURACION counters and, for an invoice, adds
 * its APUNTES posting. An empty result means stored; otherwise the result is the refusal's
 * message.
 */
#include "zentrafix/billing/invoice_store.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/runtime/format_number.h"

#include <algorithm>
#include <initializer_list>

namespace zentrafix {

using runtime::Currency;

namespace {

// The currency's raw scaled value is stored as is, with no conversion through double.
db::Value money(const Currency& amount) { return db::Value::fromCurrencyScaled(amount.raw()); }

template <typename T>
db::Value optional(const std::optional<T>& value)
{
    // An absent value is stored as a null field, not as zero.
    return value ? db::Value(*value) : db::Value();
}

db::Value optionalMoney(const std::optional<Currency>& amount)
{
    return amount ? money(*amount) : db::Value();
}

// year*10000 + month*100 + day, the yyyymmdd form that FECHAREAL holds.
qint64 dateNumber(QDate date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

struct ClientRow {
    QString DIRECCION, CP, POBLACION, DNI;
};

// An unknown client gives empty address fields, and these are stored as such.
ClientRow clientRow(db::Database& datos, const QString& client)
{
    ClientRow row;
    db::Recordset clients =
        datos.openRecordset(QStringLiteral("CLIENTES"), db::eq(QStringLiteral("CLIENTE"), client));
    if (clients.recordCount() > 0) {
        clients.moveFirst();
        row.DIRECCION = clients.value(QStringLiteral("DIRECCION")).toString();
        row.CP = clients.value(QStringLiteral("CP")).toString();
        row.POBLACION = clients.value(QStringLiteral("POBLACION")).toString();
        row.DNI = clients.value(QStringLiteral("DNI")).toString();
    }
    return row;
}

void setValues(db::Recordset& rs, std::initializer_list<std::pair<const char*, db::Value>> values)
{
    for (const auto& [field, value] : values)
        rs.setValue(QString::fromLatin1(field), value);
}

void decrementStock(db::Database& datos, const DocumentLine& line)
{
    // Lines with no code or no quantity leave stock alone.
    if (line.CODIGO.isEmpty() || !line.CANTIDAD)
        return;
    db::Recordset articles =
        datos.openRecordset(QStringLiteral("ARTICULOS"), db::eq(QStringLiteral("CODIGO"), line.CODIGO));
    if (articles.recordCount() == 0)
        return;  // a line typed by hand, with no article behind it
    articles.moveFirst();
    articles.edit();
    const double stock = articles.value(QStringLiteral("EXISTENCIAS")).toDouble();
    // Stock is lowered by the quantity with no floor, so it can go negative; a negative quantity
    // raises it.
    articles.setValue(QStringLiteral("EXISTENCIAS"), stock - *line.CANTIDAD);
    articles.update();
}

} // namespace

QString postingConcept(qint64 number, const QString& client)
{
    // The number is formatted with the pattern, then a dash and the client are added, and the
    // whole is cut to 45 characters. A long client name is therefore truncated, and postingOf must
    // build the same text to find the row.
    return (runtime::Format(double(number), u"###,###,###") + QLatin1Char('-') + client).left(45);
}

QString storeNewInvoice(db::Database& datos, const InvoiceDocument& doc, QDate today)
{
    const QString refused = QStringLiteral("No se puede grabar la factura");
    // The key must be positive and the date valid before anything is read.
    if (doc.key <= 0 || !doc.date.isValid())
        return refused;

    std::vector<TotalsLine> totalsLines;
    totalsLines.reserve(doc.lines.size());
    for (const DocumentLine& line : doc.lines) {
        TotalsLine t;
        // A line with no VAT rate, or one Currency cannot hold, keeps TotalsLine's default rate.
        if (line.IVA) {
            if (auto rate = Currency::fromDouble(*line.IVA))
                t.vatRate = *rate;
        }
        t.total = line.PT;
        totalsLines.push_back(t);
    }
    const DocumentTotals t = computeTotals(doc.totals, totalsLines);
    // The message is built from the lines whose rate matched none of the document's rates.
    if (!t.unmatchedLines.empty())
        return unmatchedRateMessage(t.unmatchedLines);
    if (!t.isValid())
        return refused;

    // Every write below happens under this transaction; only the commit at the end makes it final.
    db::Transaction transaction(datos);

    // A key already stored belongs to another document: never write over it.
    if (datos.openRecordset(QStringLiteral("CABECERA"), db::eq(QStringLiteral("FRAREAL"), doc.key))
                .recordCount() > 0
        || datos.openRecordset(QStringLiteral("LINEA"), db::eq(QStringLiteral("NUMEROREAL"), doc.key))
                   .recordCount() > 0)
        return refused;

    db::Recordset config = datos.openRecordset(QStringLiteral("CONFIGURACION"));
    // An empty CONFIGURACION raises NoCurrentRecord, so the function leaves by exception rather
    // than by message.
    if (config.recordCount() == 0)
        db::raise(db::NoCurrentRecord);
    config.moveFirst();
    // IVA1 from the configuration is the TIVA stored in PAGADAS and APUNTES, while CABECERA keeps
    // the document's own three rates.
    const double firstRate = config.value(QStringLiteral("IVA1")).toDouble();

    const ClientRow client = clientRow(datos, doc.client);
    const QString fecha = doc.date.toString(QStringLiteral("dd/MM/yyyy"));
    const qint64 fechaReal = dateNumber(doc.date);
    const Currency vatTotal = t.vat[0] + t.vat[1] + t.vat[2];

    db::Recordset header = datos.openRecordset(QStringLiteral("CABECERA"), db::eq(QStringLiteral("FRAREAL"), doc.key));
    header.addNew();
    setValues(header, {{"FACTURA", doc.isInvoice},
                       {"NUMERO", doc.number},
                       {"FRAREAL", doc.key},
                       {"APARATO", doc.APARATO},
                       {"NUMEROSERIE", doc.NUMEROSERIE},
                       {"SERIE", true},
                       {"FECHA", fecha},
                       {"FECHAREAL", fechaReal},
                       {"CLIENTE", doc.client},
                       {"DIRECCION", client.DIRECCION},
                       {"CP", client.CP},
                       {"POBLACION", client.POBLACION},
                       {"CIF", client.DNI},
                       {"NETO", money(t.nets[0])},
                       {"NETO2", money(t.nets[1])},
                       {"NETO3", money(t.nets[2])},
                       {"TDESCUENTO", doc.totals.discountPercent.toDouble()},
                       {"IDESCUENTO", money(t.discount)},
                       {"TIVA", doc.totals.rates[0].toDouble()},
                       {"TIVA2", doc.totals.rates[1].toDouble()},
                       {"TIVA3", doc.totals.rates[2].toDouble()},
                       {"IIVA", money(t.vat[0])},
                       {"IIVA2", money(t.vat[1])},
                       {"IIVA3", money(t.vat[2])},
                       {"TRE", doc.totals.surchargePercent.toDouble()},
                       {"IRE", money(t.surcharge)},
                       {"TOTAL", money(t.total)},
                       {"PORTES", money(doc.totals.carriage)}});
    header.update();

    // The ticket is marked as invoiced only if it is still in ENTRADAS; a missing one is passed
    // over silently.
    if (doc.ticketKey > 0) {
        db::Recordset tickets = datos.openRecordset(QStringLiteral("ENTRADAS"),
                                                    db::eq(QStringLiteral("NUMEROREAL"), doc.ticketKey));
        if (tickets.recordCount() > 0) {
            tickets.moveFirst();
            tickets.edit();
            tickets.setValue(QStringLiteral("FACTURADO"), true);
            tickets.update();
        }
    }

    // The PAGADAS row folds the three nets into one NETO and the three VAT amounts into one IIVA.
    if (doc.isInvoice && doc.outstanding) {
        db::Recordset paid = datos.openRecordset(QStringLiteral("PAGADAS"), db::eq(QStringLiteral("FRAREAL"), doc.key));
        paid.addNew();
        setValues(paid, {{"FACTURA", doc.isInvoice},
                         {"NUMERO", doc.number},
                         {"FRAREAL", doc.key},
                         {"SERIE", true},
                         {"FECHA", fecha},
                         {"FECHAREAL", fechaReal},
                         {"CLIENTE", doc.client},
                         {"DIRECCION", client.DIRECCION},
                         {"CP", client.CP},
                         {"POBLACION", client.POBLACION},
                         {"CIF", client.DNI},
                         {"NETO", money(t.nets[0] + t.nets[1] + t.nets[2])},
                         {"TDESCUENTO", doc.totals.discountPercent.toDouble()},
                         {"IDESCUENTO", money(t.discount)},
                         {"TIVA", firstRate},
                         {"IIVA", money(vatTotal)},
                         {"TRE", doc.totals.surchargePercent.toDouble()},
                         {"IRE", money(t.surcharge)},
                         {"TOTAL", money(t.total)},
                         {"PORTES", money(doc.totals.carriage)}});
        paid.update();
    }

    db::Recordset lines = datos.openRecordset(QStringLiteral("LINEA"), db::eq(QStringLiteral("NUMEROREAL"), doc.key));
    for (const DocumentLine& line : doc.lines) {
        lines.addNew();
        setValues(lines, {{"NUMEROREAL", doc.key},
                          {"NUMERO", doc.number},
                          {"SERIE", true},
                          {"FACTURA", doc.isInvoice},
                          {"CODIGO", line.CODIGO},
                          {"IVA", optional(line.IVA)},
                          {"DESCRIPCION", line.DESCRIPCION},
                          {"CANTIDAD", optional(line.CANTIDAD)},
                          {"PU", optionalMoney(line.PU)},
                          {"PT", optionalMoney(line.PT)},
                          {"DESCEUNTO", optional(line.DESCEUNTO)},
                          {"NETO", optionalMoney(line.NETO)}});
        lines.update();
        // Stock is lowered line by line inside the same transaction, only when the document asks
        // for it.
        if (doc.decrementStock)
            decrementStock(datos, line);
    }

    // N_FRA counts invoices and N_ALB delivery notes. The max stops a counter going back: with a
    // counter of 120, storing number 57 keeps 120, and storing 120 makes it 121. NUMEROREAL
    // follows the key the same way.
    const QString counter = doc.isInvoice ? QStringLiteral("N_FRA") : QStringLiteral("N_ALB");
    config.edit();
    config.setValue(counter, std::max(config.value(counter).toInt64(), doc.number + 1));
    config.setValue(QStringLiteral("NUMEROREAL"),
                    std::max(config.value(QStringLiteral("NUMEROREAL")).toInt64(), doc.key + 1));
    config.update();

    if (doc.isInvoice) {
        // The same fields postInvoice writes, with the configuration's IVA1 as TIVA.
        const qint64 last = datos.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM APUNTES")).toInt64();
        db::Recordset postings = datos.openRecordset(QStringLiteral("APUNTES"), db::eq(QStringLiteral("NUMERO"), last + 1));
        postings.addNew();
        setValues(postings, {{"NUMERO", last + 1},
                             {"FECHA", doc.date},
                             {"FECHAREAL", fechaReal},
                             {"CONCEPTO", postingConcept(doc.number, doc.client)},
                             {"TIVA", firstRate},
                             {"IIVA", money(vatTotal)},
                             {"TRE", doc.totals.surchargePercent.toDouble()},
                             {"IRE", money(t.surcharge)},
                             {"INGRESOS", money(t.baseTotal)},
                             {"EJERCICIO", today.toString(QStringLiteral("yy"))},
                             {"SERIE", true}});
        postings.update();
    }

    transaction.commit();
    return {};
}

} // namespace zentrafix
