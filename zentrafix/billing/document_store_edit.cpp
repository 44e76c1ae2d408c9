#include "zentrafix/billing/document_store.h"

#include "zentrafix/billing/document_store_rows.h"
#include "zentrafix/billing/invoice_posting.h"
#include "zentrafix/billing/stock_moves.h"

#include "platform/db/database.h"

namespace zentrafix {

using namespace store;

namespace {

// Why a document shown as stored cannot be stored again: its rows went since it was loaded.
QString goneSince(EditorKind editor)
{
    return editor == EditorKind::Order ? QStringLiteral(": este documento ya no está grabado (se borró)")
                                       : QStringLiteral(": este documento ya no está grabado (se borró o pasó a una "
                                                        "factura)");
}

// How the posting of the invoice stored in the header row (on its row) names it; nullopt
// for a delivery note, which has none.
std::optional<PostedInvoice> postedAs(const db::Recordset& header)
{
    if (!header.value(QStringLiteral("FACTURA")).toBool() || !header.value(QStringLiteral("SERIE")).toBool())
        return std::nullopt;
    return PostedInvoice{header.value(QStringLiteral("NUMERO")).toInt64(),
                         header.value(QStringLiteral("CLIENTE")).toString(),
                         header.value(QStringLiteral("FECHAREAL")).toInt64()};
}

// The outstanding row of an edited invoice follows its amounts, so the collections never
// show a debt the invoice no longer has; it is there while the invoice is marked
// outstanding, and goes when it is not, or is a delivery note now. `header` is the
// document's stored row, whose client and address an added row takes.
void refreshOutstanding(db::Database& datos, const EditedDocument& doc, const DocumentTotals& t,
                        const db::Recordset& header)
{
    const db::Condition ofKey = db::eq(QStringLiteral("FRAREAL"), doc.key);
    if (!doc.isInvoice || !doc.outstanding) {
        if (hasRows(datos, QStringLiteral("PAGADAS"), ofKey))
            removeWhere(datos, QStringLiteral("PAGADAS"), ofKey);
        return;
    }
    const double firstRate = doc.totals.rates[0].toDouble();
    db::Recordset paid = datos.openRecordset(QStringLiteral("PAGADAS"), ofKey);
    if (paid.recordCount() == 0) {
        FieldValues client;
        for (const char* field : {"CLIENTE", "DIRECCION", "CP", "POBLACION", "CIF"})
            client.push_back({QString::fromLatin1(field), header.value(QString::fromLatin1(field))});
        addOutstanding(datos, doc, t, firstRate, client);
        return;
    }
    for (; !paid.eof(); paid.moveNext()) {
        paid.edit();
        setPresent(paid, outstandingAmounts(doc, t, firstRate));
        paid.update();
    }
}

} // namespace

QString storeFoundDocument(db::Database& datos, const EditedDocument& doc, QDate today)
{
    const DocumentTotals t = totalsOf(doc);
    if (QString refusal = storableRefusal(doc, t); !refusal.isEmpty())
        return refusal;
    const QString refused = saveRefusal(doc.editor);

    const DocumentTables tables = tablesOf(doc.editor);
    db::Transaction transaction(datos);
    db::Recordset header = datos.openRecordset(tables.header, db::eq(QStringLiteral("FRAREAL"), doc.key));
    if (header.recordCount() == 0)
        return doc.key > 0 ? refused + goneSince(doc.editor) : refused;
    if (QString inUse = numberInUse(datos, doc); !inUse.isEmpty())
        return inUse;
    // Client, address and appliance keep what was stored.
    header.moveFirst();
    const std::optional<PostedInvoice> posted = postedAs(header);
    const QString client = header.value(QStringLiteral("CLIENTE")).toString();
    header.edit();
    setPresent(header, headerAmounts(doc, t));
    header.update();

    const std::vector<EditedLine> before = readLines(datos, tables.lines, doc.key);
    removeWhere(datos, tables.lines, db::eq(QStringLiteral("NUMEROREAL"), doc.key));
    appendLines(datos, tables.lines, doc);

    if (doc.editor == EditorKind::Invoice) {
        // Stock and posting follow the document as stored now.
        applyStockMove(datos, stockDifference(before, doc.lines));
        repostInvoice(datos, posted, doc, client, t, today);
        refreshOutstanding(datos, doc, t, header);
        advanceNumberCounter(datos, doc);
    }

    transaction.commit();
    return {};
}

QString deleteDocument(db::Database& datos, EditorKind editor, qint64 key)
{
    if (key <= 0)
        return QStringLiteral("No hay ningún documento que borrar");
    const DocumentTables tables = tablesOf(editor);
    db::Transaction transaction(datos);
    // A budget or delivery note taken into an invoice left its tables with the save.
    if (!hasRows(datos, tables.header, db::eq(QStringLiteral("FRAREAL"), key)))
        return QStringLiteral("No se ha borrado nada: este documento ya no está grabado "
                              "(se borró antes o pasó a una factura)");
    if (editor == EditorKind::Invoice) {
        // What the document took out of stock goes back, and its posting goes with it.
        db::Recordset header = datos.openRecordset(tables.header, db::eq(QStringLiteral("FRAREAL"), key));
        header.moveFirst();
        if (const std::optional<PostedInvoice> posted = postedAs(header))
            removePosting(datos, *posted);
        applyStockMove(datos, reversed(stockTaken(readLines(datos, tables.lines, key))));
        removeWhere(datos, QStringLiteral("PAGADAS"), db::eq(QStringLiteral("FRAREAL"), key));
    }
    removeWhere(datos, tables.lines, db::eq(QStringLiteral("NUMEROREAL"), key));
    removeWhere(datos, tables.header, db::eq(QStringLiteral("FRAREAL"), key));
    transaction.commit();
    return {};
}

} // namespace zentrafix
