/*
 * Dialog for a country's code and name and its national currency's code and name, laid out as two
 * groups of boxes on the DialogoEntrada base. Aceptar_Click checks the boxes in a fixed order,
 * first for emptiness and then against the database field sizes, and calls aceptado() only when
 * every check passes; otherwise the dialog stays open with the text as typed.
 */
#include "colektra/paises/edicion_pam.h"

#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace colektra {

namespace {

// Adds a labelled box as a form row. A width under 100 is also the maximum, so the 80-wide code
// boxes keep a fixed width while the 280-wide name boxes can grow.
QLineEdit* caja(QFormLayout* marco, const char* etiqueta, int ancho)
{
    auto* c = new QLineEdit;
    c->setMinimumWidth(ancho);
    if (ancho < 100)
        c->setMaximumWidth(ancho);
    marco->addRow(QString::fromUtf8(etiqueta), c);
    return c;
}

} // namespace

EdicionPAM::EdicionPAM(QWidget* parent) : DialogoEntrada(QStringLiteral("País y moneda nacional"), 230, parent)
{
    auto* cuerpo = new QVBoxLayout(this);
    auto* pais = new QGroupBox(QStringLiteral("Datos del país "), this);
    auto* formaPais = new QFormLayout(pais);
    CODPais = caja(formaPais, "Código", 80);
    NOMPais = caja(formaPais, "Nombre del país", 280);
    auto* moneda = new QGroupBox(QStringLiteral("Datos de la moneda nacional "), this);
    auto* formaMoneda = new QFormLayout(moneda);
    CODMN = caja(formaMoneda, "Código", 80);
    NOMMN = caja(formaMoneda, "Moneda Nacional", 280);
    cuerpo->addWidget(pais);
    cuerpo->addWidget(moneda);
    // Tab runs country code, country name, currency code, currency name, across both groups in
    // on-screen order.
    setTabOrder(CODPais, NOMPais);
    setTabOrder(NOMPais, CODMN);
    setTabOrder(CODMN, NOMMN);
    terminarDisposicion(cuerpo, NOMMN);
}

void EdicionPAM::Aceptar_Click()
{
    if (!rellena(CODPais, "Debe especificar el código del país.")
        || !rellena(NOMPais, "Debe especificar el nombre del país.")
        || !rellena(CODMN, "Debe especificar el código de la moneda nacional.")
        || !rellena(NOMMN, "Debe especificar el nombre de la moneda nacional."))
        return;
    // The field sizes are read from the database, so a failure while reading them is caught below
    // and shown as a critical notice, and the dialog stays open without accepting.
    try {
        const QString paises = QStringLiteral("Paises");
        const QString monedas = QStringLiteral("MonedasNacionales");
        const QString cod = QStringLiteral("COD");
        const QString nombre = QStringLiteral("Nombre");
        // One message at most: the first box that is too long.
        const bool bien = cabe(CODPais, tamanoCampo(paises, cod), "El código del país no puede ser superior a ")
            && cabe(NOMPais, tamanoCampo(paises, nombre), "El nombre del país no puede ser superior a ")
            && cabe(CODMN, tamanoCampo(monedas, cod), "El código de la moneda nacional no puede ser superior a ")
            && cabe(NOMMN, tamanoCampo(monedas, nombre), "El nombre de la moneda nacional no puede ser superior a ");
        if (bien)
            aceptado();
    } catch (const db::Error& e) {
        AvisoPrograma(e.message(), forms::vbCritical);
    }
}

} // namespace colektra
