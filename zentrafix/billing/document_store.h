#pragma once
#include "zentrafix/billing/document_totals.h"

#include "platform/db/value.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// Storing, re-storing, deleting and finding the documents of the three editors, and the
// documents an invoice takes over (budgets, delivery notes). Every write runs in one
// transaction: it all lands or nothing does. Refusals answer the message to show;
// database failures throw db::Error and leave nothing behind.
namespace zentrafix {

// One row of the lines under edit (LINEAS2), as the line tables store it. (The print side
// has its own DocumentLine: the fields a template prints.)
struct EditedLine {
    QString CODIGO;
    std::optional<double> IVA;
    QString DESCRIPCION;
    std::optional<double> CANTIDAD;
    std::optional<runtime::Currency> PU;
    std::optional<runtime::Currency> PT;
    std::optional<double> DESCEUNTO;
    std::optional<runtime::Currency> NETO;
    // The line came with a budget or delivery note taken into the document: its number among
    // the lines taken (1, 2, ...), which LINEAS2 keeps in its field LINEAS; 0 for a line typed.
    int taken = 0;
};

// A budget or delivery note taken into a new invoice, as it was stored when it was taken:
// every field of its header row and of its line rows, in stored order; and the lines it
// brings (a note's heading first). The save checks it against the file as it then stands.
struct TakenDocument {
    EditorKind kind = EditorKind::Budget; // Budget, or Invoice for a delivery note
    qint64 key = 0;                       // FRAREAL
    qint64 number = 0;                    // NUMERO, for the messages
    db::ValueList header;
    std::vector<db::ValueList> storedLines;
    std::vector<EditedLine> lines;
};

// What an editor holds when it stores its document.
struct EditedDocument {
    EditorKind editor = EditorKind::Invoice;
    bool isInvoice = true; // FACTURA: invoice or delivery note (invoice editor); true for the others
    qint64 number = 0;     // NUMERO
    qint64 key = 0;        // FRAREAL: reserved at New, or the found document's
    QDate date;
    QString counterparty; // CLIENTE: the client, or the supplier's trade name
    QString APARATO, NUMEROSERIE;
    // Invoice: the workshop ticket taken in (marked FACTURADO). Budget: the ticket chosen at
    // New (its address fields; marked PRESUPUESTADO). 0 for none.
    qint64 ticketKey = 0;
    bool outstanding = false; // invoice with the ribbon pg down: listed in PAGADAS
    TotalsInput totals;       // rates, discount, surcharge and carriage of the document
    std::vector<EditedLine> lines;
    // Budgets and delivery notes moved into this invoice: removed from their tables when it is
    // stored, their lines then the invoice's.
    std::vector<TakenDocument> taken;
    // The numbers (EditedLine::taken) of lines taken that the user deleted from the document.
    std::vector<int> takenLinesDeleted;
};

// Stores a new document: header (totals recomputed from all its lines, to the cent as the
// editor shows and prints them; the lines keep their own decimals), lines, counters
// (which never move back), stock, and for the invoice editor the ticket's FACTURADO, the
// PAGADAS row, the APUNTES posting and the removal of the taken budgets and delivery notes.
// The stock moves by what the lines take less what the taken notes' lines had taken: a line
// of a note changed moves the difference, one deleted gives its units back. A budget marks
// its ticket PRESUPUESTADO; budgets and orders move no stock. `today` gives the posting's
// EJERCICIO. Empty when stored, else the message refusing it (nothing stored, no number
// taken): no key, no line with an article or an amount (nothing to bill), a key already
// stored in the editor's tables, a line whose rate is none of the document's, an invoice or
// delivery-note number another of the series holds, or a taken budget or delivery note no
// longer stored as it was taken, or whose lines taken are not all in the document (but
// those the user deleted), named.
QString storeNewDocument(db::Database& datos, const EditedDocument& doc, QDate today);

// Stores a found document again: its header row and exactly its lines (key > 0 required;
// a key no header has, and lines with nothing to bill, are refused), totals recomputed with doc.totals (the document's own
// rates, see storedTotals). Client, address and appliance keep their stored values. In the
// invoice editor the stock moves by the difference between the lines stored and the new
// ones, the invoice's posting follows its amounts, date and number (added when a delivery
// note becomes an invoice, removed the other way, `today` giving a new one's EJERCICIO),
// and the PAGADAS row follows its amounts, date and number while the invoice is marked
// outstanding (added when it newly is, removed when it no longer is); a number another
// invoice (or delivery note) of the series holds is refused, and the number counter moves
// past the number stored (never back). The ticket stays.
QString storeFoundDocument(db::Database& datos, const EditedDocument& doc, QDate today = QDate::currentDate());

// Deletes the document of that key: its lines, its header and, in the invoice editor, its
// PAGADAS row and its posting, giving back to stock what its lines took. Refuses a key <= 0
// and a key no header has (nothing is deleted then). Empty when done.
QString deleteDocument(db::Database& datos, EditorKind editor, qint64 key);

// A stored document: its header fields by upper-case name, and its lines in stored order.
struct FoundDocument {
    QHash<QString, db::Value> header;
    std::vector<EditedLine> lines;
    bool outstanding = false; // an invoice listed in PAGADAS, not paid yet
    int clientTariff = 0;     // invoices and budgets: the client's TARIFA (0: none, or no such client)
    db::Value field(const QString& name) const { return header.value(name.toUpper()); }
};

// The document of that key, or nullopt when no header has it.
std::optional<FoundDocument> findDocument(db::Database& datos, EditorKind editor, qint64 key);

// A client's TARIFA as a number; 0 when it holds none or no number.
int tariffOf(const db::Value& TARIFA);

// The rates, discount, surcharge and carriage stored in a found document: its totals are
// recomputed and stored again with these, not with today's rates.
TotalsInput storedTotals(const FoundDocument& doc, EditorKind editor);

// A budget as an invoice takes it over: its appliance and its lines, every line at the
// first VAT rate. nullopt when no budget has that key.
struct TakenBudget : TakenDocument {
    QString APARATO, NUMEROSERIE;
};
std::optional<TakenBudget> budgetForInvoice(db::Database& datos, qint64 budgetKey, double firstRate);

// The client's delivery notes dated from `first` to `last` (both included; the client
// compared trimmed, case ignored), in table order, each as its heading line
// ("ALBARAN Nº:… CON FECHA :…", CODIGO "*") followed by its lines.
// Only rows with FACTURA False and a key count (invoices, rows with an empty FACTURA and the
// cash book's entries are left out); notes whose key is in `skip` too. Reads only.
// `progress` gets 1..100 as the scan advances over every row of CABECERA.
struct TakenDeliveryNote : TakenDocument {
    std::optional<runtime::Currency> carriage; // the note's PORTES
};
std::vector<TakenDeliveryNote> deliveryNotesForSummary(db::Database& datos, const QString& client, QDate first,
                                                       QDate last, const std::vector<qint64>& skip,
                                                       const std::function<void(int)>& progress = {});

// The heading line's DESCRIPCION: "ALBARAN Nº:" and the number, " CON FECHA :" and the date.
QString deliveryNoteHeading(qint64 number, QDate date);

// The CONCEPTO of an invoice's posting: its number, "-", the client, within 45 characters.
QString postingConcept(qint64 number, const QString& client);

} // namespace zentrafix
