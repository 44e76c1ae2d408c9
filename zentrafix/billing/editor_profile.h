#pragma once
#include "zentrafix/billing/document_totals.h"
#include "zentrafix/masters/picker_config.h"
#include "zentrafix/printing/template_document.h"

#include <QList>
#include <QString>

// What sets the three document editors apart: their names, tables, pickers, grid columns
// and which boxes they have. The windows are one design built on this.
namespace zentrafix {

// A column of the lines grid over LINEAS2.
struct LineColumn {
    enum class Type { Text, Number, Money };
    QString field; // field of LINEAS2
    QString caption;
    Type type = Type::Text;
    QString pattern;   // display pattern; empty: the plain number
    int maxLength = 0; // text columns
};

struct EditorProfile {
    EditorKind kind = EditorKind::Invoice;
    QString name;        // the window's name, registered in FORMULARIO_ACTIVO
    QString caption;     // the window's title
    QString headerTable; // CABECERA, CABECERAPRESUPUESTO, CABECERAPEDIDO
    QString lineTable;   // LINEA, LINEAPRESUPUESTO, LINEAPEDIDO
    PickerId counterpartyPicker = PickerId::BUSCACLIENTES;
    PickerId findPicker = PickerId::BUSCAFACTURAS;
    QString counterpartyCaption; // beside the client box
    QString numberCaption;       // beside the document number box
    QString numberCounter;       // the CONFIGURACION counter the number box shows at New
    QList<LineColumn> columns;
    int rateCount = 3;          // VAT rates shown and used
    bool hasDiscount = true;    // the discount percent and amount
    bool hasSurcharge = true;   // the surcharge percent and amount
    bool hasTariff = true;      // the tariff options; else every price is COSTO1
    bool hasAppliance = true;   // Text2(0), Text2(1)
    bool hasKindOption = false; // "Factura" / "Albaran" and the delivery-note number
    QString saveRefusal;        // Graba with no new document under edit
    // Find puts the totals panel's labels back to "0" (the supplier-order editor: empties them).
    bool findEmptiesLabels = false;
    // The main window's commands: whether they run only while their button allows, and
    // whether they reach cancel and delete (the supplier-order editor: neither).
    bool commandsFollowButtons = true;
    bool commandsCancelAndDelete = true;

    int columnOf(const QString& field) const; // -1 when the grid has no such column
};

const EditorProfile& editorProfile(EditorKind kind);

// The template the document prints with.
DocumentKind printKind(EditorKind kind, bool isInvoice);

} // namespace zentrafix
