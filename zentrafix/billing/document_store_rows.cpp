/*
 * Row-level helpers for storing and reading billing documents. They pick the header and line
 * tables and the number counter for each editor, and convert amounts and optional numbers to and
 * from db values. They decide whether a document may be stored, build the field lists for the
 * header and the outstanding PAGADAS row, and append, read or delete line rows. storableRefusal,
 * headerAmounts and the outstanding helpers all take a DocumentTotals like the cent-rounded one
 * totalsOf returns, so the checks and the stored figures use the same numbers.
 */
#include "zentrafix/billing/document_store_rows.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

#include <algorithm>

namespace zentrafix::store {

using runtime::Currency;

// The invoice editor, and any kind not listed, falls through to CABECERA and LINEA.
DocumentTables tablesOf(EditorKind editor)
{
    switch (editor) {
    case EditorKind::Budget: return {QStringLiteral("CABECERAPRESUPUESTO"), QStringLiteral("LINEAPRESUPUESTO")};
    case EditorKind::Order: return {QStringLiteral("CABECERAPEDIDO"), QStringLiteral("LINEAPEDIDO")};
    case EditorKind::Invoice: break;
    }
    return {QStringLiteral("CABECERA"), QStringLiteral("LINEA")};
}

QString saveRefusal(EditorKind editor)
{
    // Only supplier orders get the short wording; budgets share the invoice wording, as their
    // profile does.
    return editor == EditorKind::Order ? QStringLiteral("No se puede grabar")
                                       : QStringLiteral("No se puede grabar la factura");
}

// Passes the currency's raw scaled integer, so the stored amount keeps every decimal without a
// trip through double.
db::Value money(const Currency& amount) { return db::Value::fromCurrencyScaled(amount.raw()); }

// An empty amount becomes a default db::Value instead of 0, so a blank cell is not stored as zero.
db::Value optionalMoney(const std::optional<Currency>& amount) { return amount ? money(*amount) : db::Value(); }

db::Value optionalNumber(const std::optional<double>& value) { return value ? db::Value(*value) : db::Value(); }

// A null field reads back as empty, not as 0, so a blank amount stays blank in the editor.
std::optional<Currency> readMoney(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return Currency::fromRaw(value.toCurrencyScaled());
}

std::optional<double> readNumber(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Year times 10000 plus month times 100 plus day, so the numbers sort and compare in date order;
// day 7 of month 3 ends in 0307.
qint64 dateNumber(QDate date) { return qint64(date.year()) * 10000 + date.month() * 100 + date.day(); }

void setPresent(db::Recordset& rs, const FieldValues& values)
{
    // fieldIndex is negative for a field the set lacks; that field is skipped and not written, so
    // one list serves all three header tables.
    for (const auto& [field, value] : values) {
        if (rs.fieldIndex(field) >= 0)
            rs.setValue(field, value);
    }
}

// Builds one TotalsLine per edited line, in order, so an index in unmatchedLines is the line's
// position in doc.lines.
DocumentTotals totalsOf(const EditedDocument& doc)
{
    std::vector<TotalsLine> lines;
    lines.reserve(doc.lines.size());
    for (const EditedLine& line : doc.lines) {
        TotalsLine t;
        // A line with no IVA keeps an empty rate. If it has a total, computeTotals lists it as
        // unmatched, except in budgets.
        if (line.IVA)
            t.vatRate = Currency::fromDouble(*line.IVA);
        t.total = line.PT;
        lines.push_back(t);
    }
    TotalsInput input = doc.totals;
    // The editor, not whatever kind doc.totals carries, decides which rules apply: one rate for
    // budgets, no discount for orders.
    input.kind = doc.editor;
    // A document is stored with the figures it shows and prints: each to the cent, the
    // total their sum. The books, extracts and postings read these.
    return inCents(computeTotals(input, lines));
}

namespace {

bool billsSomething(const EditedLine& line)
{
    // Whitespace-only codes and amounts equal to zero do not count; a line needs a non-blank code
    // or a non-zero NETO, PU or PT.
    auto nonZero = [](const std::optional<Currency>& amount) { return amount && *amount != Currency(); };
    return !line.CODIGO.trimmed().isEmpty() || nonZero(line.NETO) || nonZero(line.PU) || nonZero(line.PT);
}

} // namespace

// Checks run in order and the first failure is returned: key and date, then a billing line, then
// unmatched rates, then overflow. An empty string means the document can be stored.
QString storableRefusal(const EditedDocument& doc, const DocumentTotals& t)
{
    if (doc.key <= 0 || !doc.date.isValid())
        return saveRefusal(doc.editor);
    if (std::none_of(doc.lines.begin(), doc.lines.end(), billsSomething))
        return QStringLiteral("El documento no tiene ninguna línea con artículo o importe; no se puede grabar");
    // Unmatched rates come before overflow, so the user is told which lines to correct rather than
    // given a range message.
    if (!t.unmatchedLines.empty())
        return unmatchedRateMessage(t.unmatchedLines);
    if (!t.isValid())
        return saveRefusal(doc.editor) + QStringLiteral(": ") + outOfRangeReason(OutOfRange::DocumentTotal);
    return {};
}

FieldValues headerAmounts(const EditedDocument& doc, const DocumentTotals& t)
{
    // Budgets and orders always store FACTURA true; in the invoice editor it tells an invoice
    // (true) from a delivery note (false). appendLines writes the same flag on every line.
    const bool kind = doc.editor == EditorKind::Invoice ? doc.isInvoice : true;
    const TotalsInput& in = doc.totals;
    // Dates go in twice, as dd/MM/yyyy text in FECHA and as a number in FECHAREAL. Percentages and
    // rates are written as doubles, amounts as scaled money.
    return {{QStringLiteral("FACTURA"), kind},
            {QStringLiteral("NUMERO"), doc.number},
            {QStringLiteral("FRAREAL"), doc.key},
            {QStringLiteral("SERIE"), true},
            {QStringLiteral("FECHA"), doc.date.toString(QStringLiteral("dd/MM/yyyy"))},
            {QStringLiteral("FECHAREAL"), dateNumber(doc.date)},
            {QStringLiteral("NETO"), money(t.nets[0])},
            {QStringLiteral("NETO2"), money(t.nets[1])},
            {QStringLiteral("NETO3"), money(t.nets[2])},
            {QStringLiteral("TDESCUENTO"), in.discountPercent.toDouble()},
            {QStringLiteral("IDESCUENTO"), money(t.discount)},
            {QStringLiteral("TIVA"), in.rates[0].toDouble()},
            {QStringLiteral("TIVA2"), in.rates[1].toDouble()},
            {QStringLiteral("TIVA3"), in.rates[2].toDouble()},
            {QStringLiteral("IIVA"), money(t.vat[0])},
            {QStringLiteral("IIVA2"), money(t.vat[1])},
            {QStringLiteral("IIVA3"), money(t.vat[2])},
            {QStringLiteral("TRE"), in.surchargePercent.toDouble()},
            {QStringLiteral("IRE"), money(t.surcharge)},
            {QStringLiteral("TOTAL"), money(t.total)},
            {QStringLiteral("PORTES"), money(in.carriage)}};
}

FieldValues outstandingAmounts(const EditedDocument& doc, const DocumentTotals& t, double firstRate)
{
    // The row has one net, one VAT amount and one rate. The three nets and the three VAT amounts
    // are summed: nets of 100, 50 and 0 give NETO 150, and `firstRate` is the only TIVA written.
    return {{QStringLiteral("NUMERO"), doc.number},
            {QStringLiteral("FECHA"), doc.date.toString(QStringLiteral("dd/MM/yyyy"))},
            {QStringLiteral("FECHAREAL"), dateNumber(doc.date)},
            {QStringLiteral("NETO"), money(t.nets[0] + t.nets[1] + t.nets[2])},
            {QStringLiteral("TDESCUENTO"), doc.totals.discountPercent.toDouble()},
            {QStringLiteral("IDESCUENTO"), money(t.discount)},
            {QStringLiteral("TIVA"), firstRate},
            {QStringLiteral("IIVA"), money(t.vat[0] + t.vat[1] + t.vat[2])},
            {QStringLiteral("TRE"), doc.totals.surchargePercent.toDouble()},
            {QStringLiteral("IRE"), money(t.surcharge)},
            {QStringLiteral("TOTAL"), money(t.total)},
            {QStringLiteral("PORTES"), money(doc.totals.carriage)}};
}

void addOutstanding(db::Database& datos, const EditedDocument& doc, const DocumentTotals& t, double firstRate,
                    const FieldValues& client)
{
    // A new row is added on each call; rows already under this key are left as they are.
    db::Recordset paid = datos.openRecordset(QStringLiteral("PAGADAS"), db::eq(QStringLiteral("FRAREAL"), doc.key));
    paid.addNew();
    FieldValues fields
        = {{QStringLiteral("FACTURA"), true}, {QStringLiteral("FRAREAL"), doc.key}, {QStringLiteral("SERIE"), true}};
    // The client fields go between the fixed fields and the amounts. setPresent writes in list
    // order, so a field named twice takes its last value.
    fields.insert(fields.end(), client.begin(), client.end());
    const FieldValues amounts = outstandingAmounts(doc, t, firstRate);
    fields.insert(fields.end(), amounts.begin(), amounts.end());
    // setPresent skips any of these fields that PAGADAS lacks.
    setPresent(paid, fields);
    paid.update();
}

void appendLines(db::Database& datos, const QString& table, const EditedDocument& doc)
{
    // The same kind flag as headerAmounts, so lines and header agree on FACTURA.
    const bool kind = doc.editor == EditorKind::Invoice ? doc.isInvoice : true;
    db::Recordset rs = datos.openRecordset(table, db::eq(QStringLiteral("NUMEROREAL"), doc.key));
    // Rows are only added, one per edited line in vector order. Rewriting a document needs
    // removeWhere on the old lines first, or they are kept next to the new ones.
    for (const EditedLine& line : doc.lines) {
        rs.addNew();
        // Unlike the header, these fields are set with setValue rather than setPresent, so each
        // line table is expected to have every one of them.
        rs.setValue(QStringLiteral("NUMEROREAL"), doc.key);
        rs.setValue(QStringLiteral("NUMERO"), doc.number);
        rs.setValue(QStringLiteral("SERIE"), true);
        rs.setValue(QStringLiteral("FACTURA"), kind);
        rs.setValue(QStringLiteral("CODIGO"), line.CODIGO);
        rs.setValue(QStringLiteral("IVA"), optionalNumber(line.IVA));
        rs.setValue(QStringLiteral("DESCRIPCION"), line.DESCRIPCION);
        rs.setValue(QStringLiteral("CANTIDAD"), optionalNumber(line.CANTIDAD));
        rs.setValue(QStringLiteral("PU"), optionalMoney(line.PU));
        rs.setValue(QStringLiteral("PT"), optionalMoney(line.PT));
        rs.setValue(QStringLiteral("DESCEUNTO"), optionalNumber(line.DESCEUNTO));
        rs.setValue(QStringLiteral("NETO"), optionalMoney(line.NETO));
        rs.update();
    }
}

int removeWhere(db::Database& datos, const QString& table, const db::Condition& where)
{
    // An empty condition is refused through db::raise before any record set is opened.
    if (where.isEmpty())
        db::raise(db::InvalidArgument, QStringLiteral("delete without a condition on ") + table);
    db::Recordset rs = datos.openRecordset(table, where);
    int removed = 0;
    // Deletes one matching row at a time, moving on after each, and counts them; 0 when nothing
    // matches.
    while (!rs.eof()) {
        rs.remove();
        ++removed;
        rs.moveNext();
    }
    return removed;
}

std::vector<EditedLine> readLines(db::Database& datos, const QString& table, qint64 key,
                                  std::vector<db::ValueList>* rows)
{
    std::vector<EditedLine> out;
    db::Recordset rs = datos.openRecordset(table, db::eq(QStringLiteral("NUMEROREAL"), key));
    // Field positions are looked up once; each record is then read by position through rowAt, not
    // by moving the cursor.
    out.reserve(size_t(rs.recordCount()));
    const int codigo = rs.fieldIndex(QStringLiteral("CODIGO"));
    const int iva = rs.fieldIndex(QStringLiteral("IVA"));
    const int descripcion = rs.fieldIndex(QStringLiteral("DESCRIPCION"));
    const int cantidad = rs.fieldIndex(QStringLiteral("CANTIDAD"));
    const int pu = rs.fieldIndex(QStringLiteral("PU"));
    const int pt = rs.fieldIndex(QStringLiteral("PT"));
    const int desceunto = rs.fieldIndex(QStringLiteral("DESCEUNTO"));
    const int neto = rs.fieldIndex(QStringLiteral("NETO"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        const db::ValueList row = rs.rowAt(r);
        EditedLine line;
        line.CODIGO = row.at(size_t(codigo)).toString();
        line.IVA = readNumber(row.at(size_t(iva)));
        line.DESCRIPCION = row.at(size_t(descripcion)).toString();
        line.CANTIDAD = readNumber(row.at(size_t(cantidad)));
        line.PU = readMoney(row.at(size_t(pu)));
        line.PT = readMoney(row.at(size_t(pt)));
        line.DESCEUNTO = readNumber(row.at(size_t(desceunto)));
        line.NETO = readMoney(row.at(size_t(neto)));
        out.push_back(std::move(line));
        // `rows` grows in step with `out`, so the same index gives a line and its full stored row.
        if (rows)
            rows->push_back(row);
    }
    return out;
}

db::ValueList currentRow(const db::Recordset& rs)
{
    db::ValueList row;
    row.reserve(size_t(rs.fieldCount()));
    // Values in field order, from index 0 to fieldCount minus 1, of whichever record the cursor is
    // on.
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.push_back(rs.value(i));
    return row;
}

bool hasRows(db::Database& datos, const QString& table, const db::Condition& where)
{
    // True when at least one row meets the condition.
    return datos.openRecordset(table, where).recordCount() > 0;
}

QString numberCounter(const EditedDocument& doc)
{
    switch (doc.editor) {
    case EditorKind::Budget: return QStringLiteral("NUMEROPRESUPUESTO");
    case EditorKind::Order: return QStringLiteral("NUMERO_PEDIDO");
    case EditorKind::Invoice: break;
    }
    // The invoice editor keeps two counters, N_FRA for invoices and N_ALB for delivery notes;
    // budgets and orders each have one.
    return doc.isInvoice ? QStringLiteral("N_FRA") : QStringLiteral("N_ALB");
}

void advanceCounter(db::Recordset& config, const QString& counter, qint64 next)
{
    // std::max keeps the counter from moving back: stored 120 with next 100 stays 120, stored 99
    // with next 100 becomes 100. The record must already be in edit mode.
    config.setValue(counter, std::max(config.value(counter).toInt64(), next));
}

QString numberInUse(db::Database& datos, const EditedDocument& doc)
{
    if (doc.editor != EditorKind::Invoice)
        return {};
    // The number is taken only by another CABECERA row of the same kind and series. FRAREAL must
    // differ, so a document saved again does not clash with itself, and an invoice and a delivery
    // note may share a number.
    const db::Condition sameNumber = db::eq(QStringLiteral("FACTURA"), doc.isInvoice)
        && db::eq(QStringLiteral("SERIE"), true) && db::eq(QStringLiteral("NUMERO"), doc.number)
        && db::ne(QStringLiteral("FRAREAL"), doc.key);
    if (!hasRows(datos, QStringLiteral("CABECERA"), sameNumber))
        return {};
    return (doc.isInvoice ? QStringLiteral("El número de factura %1 ya está usado: escriba otro")
                          : QStringLiteral("El número de albarán %1 ya está usado: escriba otro"))
        .arg(doc.number);
}

void advanceNumberCounter(db::Database& datos, const EditedDocument& doc)
{
    db::Recordset config = datos.openRecordset(QStringLiteral("CONFIGURACION"));
    // An empty CONFIGURACION is refused through db::raise with NoCurrentRecord before any edit.
    if (config.recordCount() == 0)
        db::raise(db::NoCurrentRecord);
    config.moveFirst();
    config.edit();
    // Only the first configuration row is changed. Number 57 takes the counter to at least 58.
    advanceCounter(config, numberCounter(doc), doc.number + 1);
    config.update();
}

} // namespace zentrafix::store
