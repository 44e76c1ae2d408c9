/*
 * A code-and-datum entry dialog for one row of a lookup table. On accept, it checks that both
 * fields are filled. It then resolves the table named in Resultado and checks each field's length
 * against that table's COD and Nombre sizes. Only when every check passes does it call aceptado().
 */
#include "colektra/tablas_consulta/edicion_tablas_am.h"

#include "colektra/tablas_consulta/filas_consulta.h"
#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace colektra {

// The dialog's title and help context 220 match the table editor that opens it.
EdicionTablasAM::EdicionTablasAM(QWidget* parent) : DialogoEntrada(QStringLiteral("Gestión de tablas"), 220, parent)
{
    auto* cuerpo = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Datos de la fracción de moneda "), this);
    auto* forma = new QFormLayout(marco);
    Codigo = new QLineEdit;
    Codigo->setFixedWidth(80);
    Dato = new QLineEdit;
    Dato->setMinimumWidth(280);
    forma->addRow(QStringLiteral("Código"), Codigo);
    forma->addRow(QStringLiteral("Dato a introducir"), Dato);
    cuerpo->addWidget(marco);
    setTabOrder(Codigo, Dato);
    terminarDisposicion(cuerpo, Dato);
}

void EdicionTablasAM::Aceptar_Click()
{
    // The code is checked first, and the check stops at the first empty field, so at most one
    // "must specify" message is shown.
    if (!rellena(Codigo, "Debe especificar el código.")
        || !rellena(Dato, "Debe especificar el dato a almacenar en la tabla."))
        return;
    try {
        const QString tabla = tablaDeConsulta(Resultado);
        // A name that is not a lookup table shows one critical message and the dialog stays open.
        if (tabla.isEmpty())
            throw db::Error(db::TableNotFound, QStringLiteral("«%1» no es una tabla de consulta.").arg(Resultado));
        // Both lengths are checked before they are combined, so each oversized field gets its own
        // message, code first. For Colores (COD 5, Nombre 50), "ABCDEF" with 51 characters of
        // datum shows both messages.
        const bool codigo
            = cabe(Codigo, tamanoCampo(tabla, QStringLiteral("COD")), "El código no puede ser superior a ");
        const bool dato
            = cabe(Dato, tamanoCampo(tabla, QStringLiteral("Nombre")), "El dato a introducir no puede ser superior a ");
        if (codigo && dato)
            aceptado();
    } catch (const db::Error& e) {
        AvisoPrograma(e.message(), forms::vbCritical);
    }
}

} // namespace colektra
