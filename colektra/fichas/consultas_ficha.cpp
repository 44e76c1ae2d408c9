/*
 * Reads the names a card shows beside its codes, and the fraction codes of a country, each with
 * the code passed as a bound value. The Ficha handlers here chain these reads. Changing the first
 * code refreshes its name and the national currency, then clears and reloads the fraction list.
 * Picking a fraction shows its name, and each Tabla button opens a picker over its lookup table.
 */
#include "colektra/fichas/consultas_ficha.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/programa.h"
#include "colektra/fichas/ficha.h"
#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace colektra {

namespace {

const QString kNoDisponible = QStringLiteral("No disponible");

// The first column of the first row, or "" when there is none or the read fails.
QString primerValor(const QString& sql, const QString& codigo)
{
    try {
        // Any database error is caught and reads as empty; callers turn that into kNoDisponible or
        // leave it blank.
        const db::Value v = programa().BaseDatos.scalar(sql, {db::Value(codigo)});
        return v.toString();
    } catch (const db::Error&) {
        return QString();
    }
}

} // namespace

QString NombreDeCodigo(const QString& tabla, const QString& codigo)
{
    // Only the code is bound; the table name goes into the SQL text exactly as given.
    const QString nombre = primerValor(QStringLiteral("SELECT Nombre FROM %1 WHERE COD = ?").arg(tabla), codigo);
    return nombre.isEmpty() ? kNoDisponible : nombre;
}

QString NombreMonedaNacional(const QString& pais)
{
    // Only a row with EsMonNac non-zero counts; an empty result is left for the caller to show.
    return primerValor(QStringLiteral("SELECT Nombre FROM MonedasNacionales WHERE COD_PAIS = ? AND EsMonNac <> 0"),
                       pais);
}

QString NombreMonedaFraccion(const QString& codigo)
{
    const QString nombre = primerValor(QStringLiteral("SELECT Nombre FROM MonedasNacionales WHERE COD = ?"), codigo);
    return nombre.isEmpty() ? kNoDisponible : nombre;
}

void CargarFracciones(const QString& pais, QComboBox* combo)
{
    try {
        db::Recordset codigos
            = programa().BaseDatos.openRecordset(QStringLiteral("SELECT COD FROM MonedasNacionales WHERE COD_PAIS = ?"),
                                                 db::RecordsetType::Snapshot, {db::Value(pais)});
        for (; !codigos.eof(); codigos.moveNext()) {
            combo->addItem(codigos.value(0).toString());
            // This runs on every row, so the first code stays selected however many follow. With
            // no rows the combo is left as it was.
            combo->setCurrentIndex(0);
        }
    } catch (const db::Error&) {
        // The list keeps the codes read so far; the card's own code is kept when it shows.
        return;
    }
}

void Ficha::Codigos_Change(int indice)
{
    const QString codigo = Codigos[std::size_t(indice)]->text().trimmed();
    InfoTabla[std::size_t(indice)]->setText(NombreDeCodigo(col_.tablasCodigos[indice], codigo));
    // Only the first code, the country, also drives the currency fields.
    if (indice != 0)
        return;
    const QString nacional = NombreMonedaNacional(codigo);
    MonNac->setText(nacional.isEmpty() ? kNoDisponible : nacional);
    CODMonFra->clear();
    monedaAjena_.clear();
    // clear() has already fired CODMonFra_Click, which blanked the name. This text covers a
    // country with no fractions; otherwise the first added code fires the handler again and shows
    // that fraction's name.
    InfoMonFra->setText(kNoDisponible);
    CargarFracciones(codigo, CODMonFra);
}

void Ficha::CODMonFra_Click()
{
    // An empty list blanks the name rather than showing No disponible.
    if (CODMonFra->count() == 0) {
        InfoMonFra->clear();
        return;
    }
    InfoMonFra->setText(NombreMonedaFraccion(CODMonFra->currentText().trimmed()));
}

void Ficha::Tabla_Click(int indice)
{
    const QString& tabla = col_.tablasCodigos[indice];
    try {
        db::Recordset filas;
        AbrirConsulta(programa().BaseDatos,
                      QStringLiteral("SELECT ") + tabla + QStringLiteral(".COD AS Código,") + tabla
                          + QStringLiteral(".Nombre AS Descripción FROM ") + tabla,
                      filas);
        // An empty table gets a notice and no picker.
        if (NumeroFichas(filas) < 1) {
            Aviso(QStringLiteral("No existen datos para mostrar."), forms::vbInformation);
            return;
        }
        // A cancelled picker leaves the code as it was.
        if (const std::optional<QString> codigo = elegirCodigo(this, filas)) {
            QLineEdit* caja = Codigos[std::size_t(indice)];
            // Setting the text fires textChanged, so Codigos_Change refreshes the name beside the
            // box.
            caja->setText(*codigo);
            caja->setFocus();
        }
    } catch (const db::Error& e) {
        // A read failure becomes a warning that names the table and the database's description.
        Aviso(QStringLiteral("No se puede leer la tabla %1: %2").arg(tabla, e.description()), forms::vbExclamation);
    }
}

} // namespace colektra
