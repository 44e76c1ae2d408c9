/*
 * Stores a new document of any of the three editors inside one database transaction. It recomputes
 * the totals and runs the refusals first: the document itself, its key, its number and, for an
 * invoice, the taken budgets and notes. It then reads the first VAT rate from CONFIGURACION,
 * writes a header row carrying the counterparty's address, marks the workshop ticket, adds the
 * outstanding row, appends the lines, moves stock and advances the counters. For an invoice it
 * finally posts it and removes the taken documents. Every refusal returns before the commit.
 * postingConcept builds the text of the posting's CONCEPTO.
 */
#include "zentrafix/billing/document_store.h"

#include "zentrafix/billing/document_store_rows.h"
#include "zentrafix/billing/invoice_posting.h"
#include "zentrafix/billing/stock_moves.h"
#include "zentrafix/billing/taken_documents.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/runtime/format_number.h"

namespace zentrafix {

using runtime::Currency;
using namespace store;

namespace {

// Address fields of the counterparty: the client, the budget's workshop ticket, or the
// supplier.
struct Counterparty {
    // Named after the columns they are read from; DNI is written to the header's CIF field.
    QString DIRECCION, CP, POBLACION, DNI;
};

// Looks the counterparty up by the column that fits the editor: the client by CLIENTE, the ticket
// by NUMEROREAL, the supplier by NOMBRE_COMERCIAL. When nothing matches, or a budget has no
// ticket, all four fields are empty strings and the save still goes on. With several matches, the
// first row wins.
Counterparty counterpartyOf(db::Database& datos, const EditedDocument& doc)
{
    db::Recordset rs;
    switch (doc.editor) {
    case EditorKind::Invoice:
        rs = datos.openRecordset(QStringLiteral("CLIENTES"), db::eq(QStringLiteral("CLIENTE"), doc.counterparty));
        break;
    case EditorKind::Budget:
        if (doc.ticketKey <= 0)
            return {};
        rs = datos.openRecordset(QStringLiteral("ENTRADAS"), db::eq(QStringLiteral("NUMEROREAL"), doc.ticketKey));
        break;
    case EditorKind::Order:
        rs = datos.openRecordset(QStringLiteral("PROVEEDORES"),
                                 db::eq(QStringLiteral("NOMBRE_COMERCIAL"), doc.counterparty));
        break;
    }
    if (rs.recordCount() == 0)
        return {};
    rs.moveFirst();
    return {rs.value(QStringLiteral("DIRECCION")).toString(), rs.value(QStringLiteral("CP")).toString(),
            rs.value(QStringLiteral("POBLACION")).toString(), rs.value(QStringLiteral("DNI")).toString()};
}

// Sets the boolean column `flag` on the ticket. A key <= 0, or a ticket no longer stored, is
// skipped silently, so a missing ticket never refuses the save.
void markTicket(db::Database& datos, qint64 ticketKey, const QString& flag)
{
    if (ticketKey <= 0)
        return;
    db::Recordset tickets
        = datos.openRecordset(QStringLiteral("ENTRADAS"), db::eq(QStringLiteral("NUMEROREAL"), ticketKey));
    if (tickets.recordCount() == 0)
        return;
    tickets.moveFirst();
    tickets.edit();
    tickets.setValue(flag, true);
    tickets.update();
}

} // namespace

QString postingConcept(qint64 number, const QString& client)
{
    // The number is formatted with the grouping mask, followed by a hyphen and the client.
    // left(45) keeps the first 45 characters, so a long client name is cut at its end while the
    // number stays whole.
    return (runtime::Format(double(number), u"###,###,###") + QLatin1Char('-') + client).left(45);
}

QString storeNewDocument(db::Database& datos, const EditedDocument& doc, QDate today)
{
    // The same `t` feeds the header amounts, the outstanding row and the posting, so the three
    // always agree with the lines being stored.
    const DocumentTotals t = totalsOf(doc);
    if (QString refusal = storableRefusal(doc, t); !refusal.isEmpty())
        return refusal;
    // The message returned when the key is already taken.
    const QString refused = saveRefusal(doc.editor);

    const bool invoiceEditor = doc.editor == EditorKind::Invoice;
    const DocumentTables tables = tablesOf(doc.editor);
    // All writes below run in this transaction; each return before the commit leaves them
    // uncommitted.
    db::Transaction transaction(datos);

    // A key already stored belongs to another document: never write over it.
    if (hasRows(datos, tables.header, db::eq(QStringLiteral("FRAREAL"), doc.key))
        || hasRows(datos, tables.lines, db::eq(QStringLiteral("NUMEROREAL"), doc.key)))
        return refused;
    // The number is checked only after the key, so a reused key reports the save refusal rather
    // than a number clash.
    if (QString refusal = numberInUse(datos, doc); !refusal.isEmpty())
        return refusal;
    // A budget or note taken must still be as it was taken, its lines all in the invoice
    // but for those the user deleted: else they would be billed twice, or lost.
    if (invoiceEditor) {
        if (QString refusal = takenRefusal(datos, doc); !refusal.isEmpty())
            return refusal;
    }

    // CONFIGURACION must hold a row, since it gives IVA1 and keeps the counters advanced below; an
    // empty table throws instead of refusing.
    db::Recordset config = datos.openRecordset(QStringLiteral("CONFIGURACION"));
    if (config.recordCount() == 0)
        db::raise(db::NoCurrentRecord);
    config.moveFirst();
    const double firstRate = config.value(QStringLiteral("IVA1")).toDouble();

    const Counterparty who = counterpartyOf(datos, doc);
    // The amount fields come first, then the descriptive ones; the address fields stay empty when
    // counterpartyOf found nothing.
    FieldValues fields = headerAmounts(doc, t);
    fields.insert(fields.end(),
                  {{QStringLiteral("APARATO"), doc.APARATO},
                   {QStringLiteral("NUMEROSERIE"), doc.NUMEROSERIE},
                   {QStringLiteral("CLIENTE"), doc.counterparty},
                   {QStringLiteral("DIRECCION"), who.DIRECCION},
                   {QStringLiteral("CP"), who.CP},
                   {QStringLiteral("POBLACION"), who.POBLACION},
                   {QStringLiteral("CIF"), who.DNI}});
    // Opened on a key the check above found unused, so addNew writes the only header row under it.
    db::Recordset header = datos.openRecordset(tables.header, db::eq(QStringLiteral("FRAREAL"), doc.key));
    header.addNew();
    setPresent(header, fields);
    header.update();

    if (invoiceEditor)
        markTicket(datos, doc.ticketKey, QStringLiteral("FACTURADO"));
    else if (doc.editor == EditorKind::Budget)
        markTicket(datos, doc.ticketKey, QStringLiteral("PRESUPUESTADO"));

    // A PAGADAS row is written only for a real invoice marked outstanding; delivery notes, budgets
    // and orders get none.
    if (invoiceEditor && doc.isInvoice && doc.outstanding)
        addOutstanding(datos, doc, t, firstRate,
                       {{QStringLiteral("CLIENTE"), doc.counterparty},
                        {QStringLiteral("DIRECCION"), who.DIRECCION},
                        {QStringLiteral("CP"), who.CP},
                        {QStringLiteral("POBLACION"), who.POBLACION},
                        {QStringLiteral("CIF"), who.DNI}});

    appendLines(datos, tables.lines, doc);
    // Budgets and orders move no stock: budget lines count when they are invoiced. The
    // notes' lines were counted when the notes were stored: the invoice takes them over.
    if (invoiceEditor)
        applyStockMove(datos, stockDifference(takenNoteLines(doc), doc.lines));

    config.edit();
    // Each counter is given one past the value stored: invoice number 57 passes 58, and key 1200
    // passes 1201 to NUMEROREAL.
    advanceCounter(config, numberCounter(doc), doc.number + 1);
    advanceCounter(config, QStringLiteral("NUMEROREAL"), doc.key + 1);
    config.update();

    // A delivery note gets no posting. The posting is written after the counters and before the
    // taken documents go, all still inside the transaction.
    if (invoiceEditor && doc.isInvoice)
        postInvoice(datos, doc, doc.counterparty, t, firstRate, today);
    if (invoiceEditor)
        removeTakenDocuments(datos, doc);

    // Only here do the header, lines, stock, counters, posting and removals become lasting
    // together.
    transaction.commit();
    return {};
}

} // namespace zentrafix
