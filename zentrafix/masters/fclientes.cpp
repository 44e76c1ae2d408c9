/*
 * Declares the client and supplier master cards on MasterFile: each config sets the table, key
 * field, search options, list columns and messages, and each constructor adds its boxes before
 * finishCard. The supplier config starts as a copy of the client one and overwrites table, key,
 * first search field, first column and tabs. Everything else, such as the phone search option and
 * the second column, is shared.
 */
#include "zentrafix/masters/fclientes.h"

#include "zentrafix/masters/picker_config.h"

#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zentrafix {

namespace {

MasterFileConfig clientes()
{
    MasterFileConfig c;
    c.name = QStringLiteral("FCLIENTES");
    c.caption = QStringLiteral("Fichero de Clientes");
    c.table = QStringLiteral("CLIENTES");
    c.controlName = QStringLiteral("TCLIENTES");
    c.keyField = QStringLiteral("CLIENTE");
    c.option6Caption = QStringLiteral("Nombre");
    c.option6Field = QStringLiteral("CLIENTE");
    c.option5Caption = QStringLiteral("Teléfono");
    c.option5Field = QStringLiteral("TELEFONOS");
    c.column1Caption = c.column1Field = QStringLiteral("CLIENTE");
    c.column2Caption = c.column2Field = QStringLiteral("TELEFONOS");
    c.saveMessage = QStringLiteral("Clientes Almacenado");
    c.deleteQuestion = QStringLiteral("¿Esta seguro de querer borrar el Clientes?");
    return c;
}

MasterFileConfig proveedores()
{
    MasterFileConfig c = clientes();
    c.name = QStringLiteral("FPROVEEDORES");
    c.caption = QStringLiteral("Fichero de Proveedores");
    c.table = QStringLiteral("PROVEEDORES");
    c.keyField = QStringLiteral("NOMBRE_COMERCIAL");
    c.option6Field = QStringLiteral("NOMBRE_COMERCIAL");
    c.column1Caption = QStringLiteral("NOMBRE");
    c.column1Field = QStringLiteral("NOMBRE_COMERCIAL");
    c.tabs = {QStringLiteral("Identificación"), QStringLiteral("Adicionales")};
    return c;
}

} // namespace

// Text1 index 11 holds the name, which is the key field, and it comes first in finishCard's list.
FCLIENTES::FCLIENTES(QWidget* parent) : MasterFile(clientes(), parent)
{
    addText(11, QStringLiteral("CLIENTE"), 50, QStringLiteral(" Nombre"));
    addText(0, QStringLiteral("DIRECCION"), 50, QStringLiteral(" Dirección"));
    addText(1, QStringLiteral("CP"), 5, QStringLiteral(" Cp y Pobla."));
    // The town box has no label of its own; the CP label " Cp y Pobla." names both.
    addText(2, QStringLiteral("POBLACION"), 50, {}, 0, true);
    addText(3, QStringLiteral("TELEFONOS"), 50, QStringLiteral(" Teléfonos"));
    setNifBox(addText(4, QStringLiteral("DNI"), 20, QStringLiteral(" D.N.I./CIF")));
    addText(5, QStringLiteral("DESCUENTO"), 2, QStringLiteral(" %Descuento"));
    addCombo(QStringLiteral("TARIFA"), QStringLiteral(" Tarifa"));
    // The surcharge box is bound again to RECARGO through yesNoFormat, after the binding made by
    // addText.
    QLineEdit* surcharge = addText(6, QStringLiteral("RECARGO"), 5, QStringLiteral(" Recargo Equiv."));
    data()->binding().bind(surcharge, QStringLiteral("RECARGO"), yesNoFormat());
    finishCard({Text1[11], Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1[5], Combo1, Text1[6]});
}

// The tariff list is the fixed values 1, 2 and 3, not read from the database.
void FCLIENTES::fillLists() { Combo1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}); }

// Follows the client pattern, with the commercial name as key at index 11 and the e-mail, contact
// and comment on tab 1, Adicionales.
FPROVEEDORES::FPROVEEDORES(QWidget* parent) : MasterFile(proveedores(), parent)
{
    addText(11, QStringLiteral("NOMBRE_COMERCIAL"), 50, QStringLiteral(" Nombre Comercial"));
    addText(0, QStringLiteral("NOMBRE_FISCAL"), 50, QStringLiteral(" Nombre Fiscal"));
    addText(1, QStringLiteral("DIRECCION"), 50, QStringLiteral(" Dirección"));
    addText(2, QStringLiteral("CP"), 5, QStringLiteral(" C.Postal y Población"));
    addText(3, QStringLiteral("POBLACION"), 50, {}, 0, true);
    addText(4, QStringLiteral("PROVINCIA"), 50, QStringLiteral(" Provincia"));
    addText(5, QStringLiteral("TELEFONOS"), 50, QStringLiteral(" Teléfonos"));
    setNifBox(addText(6, QStringLiteral("DNI"), 20, QStringLiteral(" C.I.F./N.I.F.")));
    addText(7, QStringLiteral("FAX"), 20, QStringLiteral(" Fax"));
    addText(8, QStringLiteral("EMAIL"), 50, QStringLiteral(" E-Mail"), 1);
    addText(9, QStringLiteral("COMERCIAL"), 50, QStringLiteral(" Persona Contacto"), 1);
    // The comment box comes from addLines rather than Text1, so the returned pointer is passed to
    // finishCard directly.
    QPlainTextEdit* comment = addLines(10, QStringLiteral("COMENTARIO"), 50, QStringLiteral(" Comentario"), 1);
    finishCard({Text1[11], Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1[5], Text1[6], Text1[7], Text1[8],
                Text1[9], comment});
}

} // namespace zentrafix
