#pragma once
#include "zentrafix/billing/document_store.h"

#include "platform/db/condition.h"
#include "platform/db/recordset.h"

#include <initializer_list>
#include <utility>

// Row-level helpers shared by the document store's sources; not for other callers.
namespace zentrafix::store {

// The header and line tables of an editor's documents.
struct DocumentTables {
    QString header; // CABECERA, CABECERAPRESUPUESTO, CABECERAPEDIDO
    QString lines;  // LINEA, LINEAPRESUPUESTO, LINEAPEDIDO
};
DocumentTables tablesOf(EditorKind editor);

// "No se puede grabar la factura", or "No se puede grabar" for supplier orders.
QString saveRefusal(EditorKind editor);

db::Value money(const runtime::Currency& amount);
db::Value optionalMoney(const std::optional<runtime::Currency>& amount);
db::Value optionalNumber(const std::optional<double>& value);
std::optional<runtime::Currency> readMoney(const db::Value& value);
std::optional<double> readNumber(const db::Value& value);

// FECHAREAL: the date as the number yyyymmdd.
qint64 dateNumber(QDate date);

using FieldValues = std::vector<std::pair<QString, db::Value>>;

// Sets the fields the record set has; fields its table lacks are passed over (the three
// header tables hold different subsets of the same fields).
void setPresent(db::Recordset& rs, const FieldValues& values);

// The totals of a document from its lines, for the editor's kind, as shown: to the cent.
DocumentTotals totalsOf(const EditedDocument& doc);

// Why a document cannot be stored as it stands (no key, no date, no line with an article
// code or an amount other than 0, a line at a rate the document does not have, a total
// out of range, named with the limit); empty when it can.
QString storableRefusal(const EditedDocument& doc, const DocumentTotals& t);

// The header fields that every save writes: kind, number, key, date and amounts.
FieldValues headerAmounts(const EditedDocument& doc, const DocumentTotals& t);

// The fields of an invoice's outstanding row (PAGADAS) that follow the invoice: its number,
// date and amounts, with `firstRate` as its one rate.
FieldValues outstandingAmounts(const EditedDocument& doc, const DocumentTotals& t, double firstRate);

// Adds the invoice's outstanding row, with the client's name and address given (CLIENTE,
// DIRECCION, CP, POBLACION, CIF).
void addOutstanding(db::Database& datos, const EditedDocument& doc, const DocumentTotals& t, double firstRate,
                    const FieldValues& client);

// Appends the lines under the key, in order.
void appendLines(db::Database& datos, const QString& table, const EditedDocument& doc);

// Deletes the rows of the table that meet the condition; an empty condition is refused
// (never a delete over a whole table). Returns the rows deleted.
int removeWhere(db::Database& datos, const QString& table, const db::Condition& where);

// The rows of a line table under a key, in stored order; into `rows`, when given, every
// field of each as stored.
std::vector<EditedLine> readLines(db::Database& datos, const QString& table, qint64 key,
                                  std::vector<db::ValueList>* rows = nullptr);

// Every field of the current row of the set, in its order.
db::ValueList currentRow(const db::Recordset& rs);

bool hasRows(db::Database& datos, const QString& table, const db::Condition& where);

// The number counter of the editor (and kind), as CONFIGURACION names it.
QString numberCounter(const EditedDocument& doc);

// Moves a counter of the configuration row (being edited) to `next`; never back.
void advanceCounter(db::Recordset& config, const QString& counter, qint64 next);

// Why the document's number cannot be stored: another invoice (or delivery note) of the
// series holds it. Empty when it is free; budgets and orders are not checked.
QString numberInUse(db::Database& datos, const EditedDocument& doc);

// Moves the document's number counter past its number, so the next New offers a free one.
void advanceNumberCounter(db::Database& datos, const EditedDocument& doc);

} // namespace zentrafix::store
