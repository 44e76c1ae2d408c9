#pragma once
#include "zentrafix/billing/document_totals.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace zentrafix {

// One row of the lines under edit, as LINEA stores it.
struct DocumentLine {
    QString CODIGO;
    std::optional<double> IVA;
    QString DESCRIPCION;
    std::optional<double> CANTIDAD;
    std::optional<runtime::Currency> PU;
    std::optional<runtime::Currency> PT;
    std::optional<double> DESCEUNTO;
    std::optional<runtime::Currency> NETO;
};

// What the invoice editor holds when it saves a new invoice or delivery note.
struct InvoiceDocument {
    bool isInvoice = true;  // FACTURA: an invoice, or else a delivery note
    qint64 number = 0;      // NUMERO: the invoice or delivery-note number shown
    qint64 key = 0;         // FRAREAL: the key reserved at New
    QDate date;
    QString client;         // CLIENTES.CLIENTE
    QString APARATO, NUMEROSERIE;
    qint64 ticketKey = 0;   // the workshop ticket taken into the invoice; 0 for none
    bool outstanding = false;  // listed in PAGADAS until a payment is confirmed
    bool decrementStock = true;  // false when the lines were counted out of stock already
    TotalsInput totals;     // rates, discount, surcharge and carriage of the document
    std::vector<DocumentLine> lines;
};

// Stores a new invoice or delivery note in one transaction: the header in CABECERA with the
// totals recomputed from all its lines, the lines in LINEA, the ticket's FACTURADO, the
// article stock, the counters of CONFIGURACION (N_FRA or N_ALB and NUMEROREAL, which never
// move back), and for an invoice its PAGADAS row (when outstanding) and its APUNTES posting.
// `today` gives the posting's EJERCICIO.
// Returns an empty text when stored, or the message that refuses the save (nothing is
// stored then); throws db::Error when a write fails, and then nothing is stored either.
QString storeNewInvoice(db::Database& datos, const InvoiceDocument& doc, QDate today);

// The CONCEPTO of an invoice's posting: its number, "-", the client, within 45 characters.
QString postingConcept(qint64 number, const QString& client);

} // namespace zentrafix
