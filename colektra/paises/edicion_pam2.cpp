/*
 * Dialog for the code and name of one currency fraction, on the DialogoEntrada base. Aceptar_Click
 * refuses the first empty box, then checks both lengths and accepts only when both fit; a database
 * error while reading the field sizes is shown as a critical notice and the dialog stays open.
 */
#include "colektra/paises/edicion_pam2.h"

#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace colektra {

EdicionPAM2::EdicionPAM2(QWidget* parent) : DialogoEntrada(QStringLiteral("Fracción de moneda"), 230, parent)
{
    auto* cuerpo = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Datos de la fracción de moneda "), this);
    auto* forma = new QFormLayout(marco);
    Codigo = new QLineEdit;
    // Fixed at 80, the same width as the code boxes of the country dialog.
    Codigo->setFixedWidth(80);
    MonedaFraccion = new QLineEdit;
    MonedaFraccion->setMinimumWidth(280);
    forma->addRow(QStringLiteral("Código"), Codigo);
    forma->addRow(QStringLiteral("Fracción de moneda"), MonedaFraccion);
    cuerpo->addWidget(marco);
    setTabOrder(Codigo, MonedaFraccion);
    terminarDisposicion(cuerpo, MonedaFraccion);
}

void EdicionPAM2::Aceptar_Click()
{
    if (!rellena(Codigo, "Debe especificar el código de la fracción de moneda.")
        || !rellena(MonedaFraccion, "Debe especificar el nombre dela fracción de moneda."))
        return;
    try {
        // Fractions are stored in MonedasNacionales next to the national currencies, so their
        // limits are that table's COD and Nombre sizes.
        const QString monedas = QStringLiteral("MonedasNacionales");
        // Both boxes are checked, each with its own message.
        const bool codigo = cabe(Codigo, tamanoCampo(monedas, QStringLiteral("COD")),
                                 "El código de la fracción de moneda no puede ser superior a ");
        // A separate statement rather than a && chain, so the name is still checked when the code
        // is already too long.
        const bool nombre = cabe(MonedaFraccion, tamanoCampo(monedas, QStringLiteral("Nombre")),
                                 "El nombre de la fracción de moneda no puede ser superior a ");
        if (codigo && nombre)
            aceptado();
    } catch (const db::Error& e) {
        AvisoPrograma(e.message(), forms::vbCritical);
    }
}

} // namespace colektra
