/*
 * Keeps a currency rename recoverable across a stop. anotarMonedaNueva writes one row per field
 * into a table of the database, inside the caller's transaction. completarCambioDivisa later
 * copies those rows into the configuration, saves it and drops the table, which is made on first
 * use.
 */
#include "colektra/core/divisa_pendiente.h"

#include "colektra/core/fichero_configuracion.h"
#include "colektra/core/registro_configuracion.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"

#include <QDebug>

namespace colektra {

namespace {

// Named as a system table: the data upgrade and the layout check pass over it.
const QString kNotas = QStringLiteral("MSysMonedaNueva");
const QString kMercado = QStringLiteral("ValorMercado");
const QString kCompra = QStringLiteral("ValorCompra");

db::TableDef tablaNotas()
{
    db::TableDef t;
    t.name = kNotas;
    t.fields = {db::FieldDef(QStringLiteral("Campo"), db::FieldType::Text, 20),
                db::FieldDef(QStringLiteral("Anterior"), db::FieldType::Text, 5),
                db::FieldDef(QStringLiteral("Moneda"), db::FieldType::Text, 5)};
    return t;
}

} // namespace

void anotarMonedaNueva(db::Database& base, bool mercado, const QString& anterior, const QString& nombre)
{
    const QString campo = mercado ? kMercado : kCompra;
    if (!base.hasTable(kNotas))
        base.createTable(tablaNotas());
    // Deleting first keeps one note per field: a second change of the same field before completion
    // replaces the earlier note.
    base.execute(QStringLiteral("DELETE FROM %1 WHERE Campo = ?").arg(kNotas), {db::Value(campo)});
    base.execute(QStringLiteral("INSERT INTO %1 (Campo, Anterior, Moneda) VALUES (?, ?, ?)").arg(kNotas),
                 {db::Value(campo), db::Value(anterior), db::Value(nombre)});
}

bool completarCambioDivisa(db::Database& base, const QString& rutaConfiguracion, RegistroConfiguracion& registro,
                           QString* error)
{
    // Works on a copy, so a read failure leaves `registro` untouched.
    RegistroConfiguracion nuevo = registro;
    try {
        if (!base.hasTable(kNotas))
            return true;
        db::Recordset notas = base.openRecordset(QStringLiteral("SELECT Campo, Anterior, Moneda FROM ") + kNotas,
                                                 db::RecordsetType::Snapshot);
        for (; !notas.eof(); notas.moveNext()) {
            const QString campo = notas.value(QStringLiteral("Campo")).toString();
            TextoFijo<5>& moneda
                = campo.compare(kMercado, Qt::CaseInsensitive) == 0 ? nuevo.C1MonedaMercado : nuevo.C1MonedaCompra;
            // A note applies only while the configuration still holds the name it replaced; a
            // ValorMercado note from EUR to USD changes nothing once the configuration already
            // says USD.
            if (moneda == TextoFijo<5>(notas.value(QStringLiteral("Anterior")).toString()))
                moneda = notas.value(QStringLiteral("Moneda")).toString();
        }
        notas.close();
    } catch (const db::Error& e) {
        if (error)
            *error = e.description();
        return false;
    }
    registro = nuevo;
    if (!guardarConfiguracion(rutaConfiguracion, nuevo, error))
        return false;
    try {
        // Dropped only after the save succeeded; a failure here is only logged, and true is still
        // returned.
        base.dropTable(kNotas);
    } catch (const db::Error& e) {
        // colektra.cfg holds the names: the note left behind names a currency no longer there.
        qWarning() << "colektra: the note of a currency change stays in the data:" << e.description();
    }
    return true;
}

} // namespace colektra
