/*
 * Keeps an invoice's row in APUNTES in step with its document. postingOf finds that row by
 * concept, day and SERIE true, since the row holds no key of its invoice. postedAmounts builds the
 * fields that adding and editing share. postInvoice adds a row under the next NUMERO.
 * repostInvoice edits, removes or adds the row as the document has changed, and removePosting
 * deletes it.
 */
#include "zentrafix/billing/invoice_posting.h"

#include "zentrafix/billing/document_store.h"
#include "zentrafix/billing/document_store_rows.h"

#include "platform/db/database.h"

namespace zentrafix {

using namespace store;

namespace {

// If several rows match, the callers act only on the first.
db::Recordset postingOf(db::Database& datos, const PostedInvoice& was)
{
    return datos.openRecordset(QStringLiteral("APUNTES"),
                               db::eq(QStringLiteral("CONCEPTO"), postingConcept(was.number, was.client))
                                   && db::eq(QStringLiteral("FECHAREAL"), was.day)
                                   && db::eq(QStringLiteral("SERIE"), true));
}

FieldValues postedAmounts(const EditedDocument& doc, const QString& client, const DocumentTotals& t)
{
    // IIVA is the three VAT amounts summed into one; INGRESOS is the base total.
    return {{QStringLiteral("FECHA"), doc.date},
            {QStringLiteral("FECHAREAL"), dateNumber(doc.date)},
            {QStringLiteral("CONCEPTO"), postingConcept(doc.number, client)},
            {QStringLiteral("IIVA"), money(t.vat[0] + t.vat[1] + t.vat[2])},
            {QStringLiteral("TRE"), doc.totals.surchargePercent.toDouble()},
            {QStringLiteral("IRE"), money(t.surcharge)},
            {QStringLiteral("INGRESOS"), money(t.baseTotal)}};
}

} // namespace

void postInvoice(db::Database& datos, const EditedDocument& doc, const QString& client, const DocumentTotals& t,
                 double firstRate, QDate today)
{
    const qint64 last = datos.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM APUNTES")).toInt64();
    // The next NUMERO is one above the highest stored; a recordset filtered on it is opened only
    // to add the new row.
    db::Recordset postings = datos.openRecordset(QStringLiteral("APUNTES"), db::eq(QStringLiteral("NUMERO"), last + 1));
    postings.addNew();
    FieldValues fields = postedAmounts(doc, client, t);
    // NUMERO goes first; TIVA, EJERCICIO (today's two-digit year) and SERIE go last.
    fields.insert(fields.begin(), {QStringLiteral("NUMERO"), last + 1});
    fields.insert(fields.end(),
                  {{QStringLiteral("TIVA"), firstRate},
                   {QStringLiteral("EJERCICIO"), today.toString(QStringLiteral("yy"))},
                   {QStringLiteral("SERIE"), true}});
    setPresent(postings, fields);
    postings.update();
}

void repostInvoice(db::Database& datos, const std::optional<PostedInvoice>& was, const EditedDocument& doc,
                   const QString& client, const DocumentTotals& t, QDate today)
{
    // Only a document of the invoice editor marked as an invoice is posted; a delivery note is
    // not.
    const bool invoice = doc.editor == EditorKind::Invoice && doc.isInvoice;
    if (was) {
        db::Recordset posting = postingOf(datos, *was);
        if (posting.recordCount() > 0) {
            posting.moveFirst();
            // A posting found for a document that is no longer an invoice is deleted.
            if (!invoice) {
                posting.remove();
                return;
            }
            // Editing keeps the row's NUMERO, EJERCICIO and SERIE; TIVA takes the document's first
            // rate.
            posting.edit();
            FieldValues fields = postedAmounts(doc, client, t);
            fields.push_back({QStringLiteral("TIVA"), doc.totals.rates[0].toDouble()});
            setPresent(posting, fields);
            posting.update();
            return;
        }
    }
    // With no posting found, or `was` nullopt, a row is added only for an invoice.
    if (invoice)
        postInvoice(datos, doc, client, t, doc.totals.rates[0].toDouble(), today);
}

void removePosting(db::Database& datos, const PostedInvoice& was)
{
    db::Recordset posting = postingOf(datos, was);
    if (posting.recordCount() == 0)
        return;
    posting.moveFirst();
    posting.remove();
}

} // namespace zentrafix
