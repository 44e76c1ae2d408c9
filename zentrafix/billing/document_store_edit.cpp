#include "zentrafix/billing/document_store.h"

#include "zentrafix/billing/document_store_rows.h"

#include "platform/db/database.h"

namespace zentrafix {

using namespace store;

namespace {

// The outstanding row of an edited invoice follows its amounts, so the collections never
// show a debt the invoice no longer has.
void refreshOutstanding(db::Database& datos, const EditedDocument& doc, const DocumentTotals& t)
{
    db::Recordset paid = datos.openRecordset(QStringLiteral("PAGADAS"), db::eq(QStringLiteral("FRAREAL"), doc.key));
    for (; !paid.eof(); paid.moveNext()) {
        paid.edit();
        setPresent(paid, {{QStringLiteral("NUMERO"), doc.number},
                          {QStringLiteral("FECHA"), doc.date.toString(QStringLiteral("dd/MM/yyyy"))},
                          {QStringLiteral("FECHAREAL"), dateNumber(doc.date)},
                          {QStringLiteral("NETO"), money(t.nets[0] + t.nets[1] + t.nets[2])},
                          {QStringLiteral("TDESCUENTO"), doc.totals.discountPercent.toDouble()},
                          {QStringLiteral("IDESCUENTO"), money(t.discount)},
                          {QStringLiteral("TIVA"), doc.totals.rates[0].toDouble()},
                          {QStringLiteral("IIVA"), money(t.vat[0] + t.vat[1] + t.vat[2])},
                          {QStringLiteral("TRE"), doc.totals.surchargePercent.toDouble()},
                          {QStringLiteral("IRE"), money(t.surcharge)},
                          {QStringLiteral("TOTAL"), money(t.total)},
                          {QStringLiteral("PORTES"), money(doc.totals.carriage)}});
        paid.update();
    }
}

} // namespace

QString storeFoundDocument(db::Database& datos, const EditedDocument& doc)
{
    const DocumentTotals t = totalsOf(doc);
    if (QString refusal = storableRefusal(doc, t); !refusal.isEmpty())
        return refusal;
    const QString refused = saveRefusal(doc.editor);

    const DocumentTables tables = tablesOf(doc.editor);
    db::Transaction transaction(datos);
    db::Recordset header = datos.openRecordset(tables.header, db::eq(QStringLiteral("FRAREAL"), doc.key));
    if (header.recordCount() == 0)
        return refused;
    if (QString inUse = numberInUse(datos, doc); !inUse.isEmpty())
        return inUse;
    // Client, address and appliance keep what was stored.
    header.moveFirst();
    header.edit();
    setPresent(header, headerAmounts(doc, t));
    header.update();

    removeWhere(datos, tables.lines, db::eq(QStringLiteral("NUMEROREAL"), doc.key));
    appendLines(datos, tables.lines, doc);

    if (doc.editor == EditorKind::Invoice) {
        refreshOutstanding(datos, doc, t);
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
    removeWhere(datos, tables.lines, db::eq(QStringLiteral("NUMEROREAL"), key));
    removeWhere(datos, tables.header, db::eq(QStringLiteral("FRAREAL"), key));
    if (editor == EditorKind::Invoice)
        removeWhere(datos, QStringLiteral("PAGADAS"), db::eq(QStringLiteral("FRAREAL"), key));
    transaction.commit();
    return {};
}

} // namespace zentrafix
