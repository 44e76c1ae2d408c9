#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Database;
}

// The posting of an invoice in the invoice register APUNTES. A posting holds no key of its
// invoice: it is the one whose concept (the invoice's number and client) and date are the
// invoice's.
namespace zentrafix {

struct EditedDocument;
struct DocumentTotals;

// An invoice as its posting names it.
struct PostedInvoice {
    qint64 number = 0;
    QString client;
    qint64 day = 0; // FECHAREAL: yyyymmdd
};

// Adds the invoice's posting: the next NUMERO, the base after discount as income, the VAT
// and surcharge as the invoice shows them, `firstRate` as TIVA, `today`'s year as EJERCICIO.
void postInvoice(db::Database& datos, const EditedDocument& doc, const QString& client, const DocumentTotals& t,
                 double firstRate, QDate today);

// The invoice stored again: its posting (found as `was` names it) takes its new number,
// date and amounts, keeping its NUMERO and EJERCICIO; one is added when none is found and
// the document is an invoice, and removed when it is one no longer. `was` is nullopt when
// the document was no invoice before.
void repostInvoice(db::Database& datos, const std::optional<PostedInvoice>& was, const EditedDocument& doc,
                   const QString& client, const DocumentTotals& t, QDate today);

// Removes the invoice's posting (one row, when there is one).
void removePosting(db::Database& datos, const PostedInvoice& was);

} // namespace zentrafix
