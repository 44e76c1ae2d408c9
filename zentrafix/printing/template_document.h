#pragma once
#include "platform/runtime/currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// What a document printer hands to the template engine: the template rows of TEXTO and
// the document as its window shows it.
namespace zentrafix {

// One row of TEXTO.
struct TemplateRow {
    QString NOMBRE;
    QString TEXTO;  // the template, lines separated by CR LF
    QString LETRA;  // printer font name
    QString PUNTOS; // printer font size in points
};

// Which document prints, and so which template row and which column of the token table.
enum class DocumentKind {
    Invoice,        // "FACTURAS"
    DeliveryNote,   // "ALBARANES"
    SupplierOrder,  // "PEDIDO"
    Budget,         // "PRESUPUESTOS"
    WorkshopTicket, // "ENTRADAS"
};

QString templateName(DocumentKind kind);

// The counterparty's row: CLIENTES (invoices, delivery notes), PROVEEDORES (supplier
// orders) or the client's first ENTRADAS row (budgets). An empty field is nullopt.
struct CounterpartyRow {
    std::optional<QString> name; // CLIENTE, or NOMBRE_COMERCIAL of a supplier
    std::optional<QString> DIRECCION;
    std::optional<QString> CP;
    std::optional<QString> POBLACION;
    std::optional<QString> DNI;
    std::optional<QString> TELEFONOS;
};

// The business fields of the one CONFIGURACION row.
struct BusinessRow {
    std::optional<QString> NOMBRE_COMERCIAL;
    std::optional<QString> NOMBRE_FISCAL;
    std::optional<QString> DIRECCION;
    std::optional<QString> CP;
    std::optional<QString> POBLACION;
    std::optional<QString> TELEFONO;
    std::optional<QString> FAX;
    std::optional<QString> CIF;
    std::optional<QString> NZENTRA;
    bool DOBLEMONEDA = false;
    bool DIVIDE = false;
    std::optional<double> EURO;
};

// One row of the document's lines (LINEAS2).
struct DocumentLine {
    std::optional<QString> CODIGO;
    std::optional<QString> DESCRIPCION;
    std::optional<double> CANTIDAD;
    std::optional<runtime::Currency> NETO;
    std::optional<runtime::Currency> PT;
};

// The boxes of the workshop-ticket window, named by the ENTRADAS field each is bound to.
struct WorkshopTicketBoxes {
    QString NUMERO;
    QDate FECHA; // the entry date box
    QString CLIENTE;
    QString DIRECCION;
    QString CP;
    QString POBLACION;
    QString DNI;
    QString TELEFONOS;
    QString RECOGE;
    QString DNIRECOGE;
    QString APARATO;
    QString NUMEROSERIE;
    std::array<QString, 5> D; // D1 to D5
    bool PRESUPUESTO = false;
};

// A document as its editor shows it. Texts are taken as displayed; the amounts that the
// templates format are numbers. For the three VAT rates index 0 is the first rate.
struct TemplateDocument {
    DocumentKind kind = DocumentKind::Invoice;

    QDate date;              // the date box
    QString number;          // invoice, delivery-note, order or budget number as shown
    QString appliance;       // appliance box (invoices, delivery notes, budgets)
    QString serialNumber;    // serial-number box
    QString discountPercent; // the discount percent box
    std::optional<runtime::Currency> discountAmount;
    QString surchargePercent; // the equivalence-surcharge percent box
    std::optional<runtime::Currency> surchargeAmount;
    std::optional<runtime::Currency> carriage;
    std::optional<runtime::Currency> total;
    std::array<QString, 3> net;        // net per VAT rate, as the totals panel shows it
    std::array<QString, 3> base;       // taxable base per rate
    std::array<QString, 3> vatPercent; // VAT percent per rate
    std::array<QString, 3> vat;        // VAT amount per rate

    std::optional<CounterpartyRow> counterparty; // nullopt: the row was not found
    std::optional<BusinessRow> business;         // nullopt: CONFIGURACION could not be read
    std::vector<DocumentLine> lines;

    WorkshopTicketBoxes ticket; // the workshop ticket's boxes (kind WorkshopTicket)
};

} // namespace zentrafix
