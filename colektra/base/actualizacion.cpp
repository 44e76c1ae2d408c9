/*
 * Copies the data of an older colektra.dat into the shipped template colektra.act and then puts
 * the filled template in colektra.dat's place. It also checks whether the data already has the new
 * layout. Both entry points open databases through AbrirBaseDatos and report failures through
 * programa().NumeroError, and the whole copy runs in a single transaction on the template.
 */
#include "colektra/base/actualizacion.h"

#include "colektra/base/base_datos.h"
#include "colektra/base/esquema.h"
#include "colektra/base/msg_grande.h"
#include "colektra/base/programa.h"
#include "colektra/base/rutas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/runtime/date_text.h"
#include "platform/settings/whole_file.h"

#include <QCoreApplication>

namespace colektra {

namespace {

// Tables whose names start with MSys are left out of both emptying and copying.
bool esTablaDeUsuario(const QString& nombre) { return !nombre.startsWith(QLatin1String("MSys")); }

void copiar(db::Database& antigua, db::Database& plantilla)
{
    // Old and new tables are paired by their position in the two name lists, not by name: the old
    // table at index 3 fills the template's table at index 3.
    const QStringList tablasAntiguas = antigua.tableNames();
    const QStringList tablasNuevas = plantilla.tableNames();
    // Emptying and filling share one transaction, which is committed only after every table has
    // been copied.
    db::Transaction transaccion(plantilla);
    for (const QString& tabla : tablasNuevas)
        if (esTablaDeUsuario(tabla))
            plantilla.execute(QStringLiteral("DELETE FROM \"%1\"").arg(tabla));

    for (qsizetype i = 0; i < tablasAntiguas.size(); ++i) {
        if (!esTablaDeUsuario(tablasAntiguas[i]))
            continue;
        // An old user table with no template table at the same position raises TableNotFound,
        // which ActualizarDatos then reports.
        if (i >= tablasNuevas.size())
            db::raise(db::TableNotFound, tablasAntiguas[i]);
        db::Recordset origen = antigua.openRecordset(tablasAntiguas[i]);
        db::Recordset destino = plantilla.openRecordset(tablasNuevas[i]);
        // Both the table name and the FechaEmision field name are compared in upper case, so their
        // spelling case does not matter.
        const bool monedas = tablasAntiguas[i].toUpper() == QLatin1String("MONEDAS");
        if (NumeroFichas(origen) > 0) {
            origen.moveFirst();
            while (!origen.eof()) {
                destino.addNew();
                for (int j = 0; j < origen.fieldCount(); ++j) {
                    const db::Value valor = origen.value(j);
                    // Null fields are skipped, so the new row keeps whatever the template gives
                    // that field.
                    if (valor.isNull())
                        continue;
                    if (monedas && origen.fieldInfo(j).name.toUpper() == QLatin1String("FECHAEMISION"))
                        destino.setValue(j, db::Value(runtime::CStr(valor.toDate())));
                    else
                        destino.setValue(j, valor);
                }
                // Pending events other than user input run for each row, so the wait window keeps
                // being drawn during a long copy.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                destino.update();
                origen.moveNext();
            }
        }
        origen.close();
        destino.close();
    }
    transaccion.commit();
}

QString rutaDatos() { return RutaPrograma() + QStringLiteral("colektra.dat"); }

} // namespace

bool DatosYaActualizados()
{
    db::Database base;
    // The database is opened shared only to inspect its layout; it closes when `base` goes out of
    // scope.
    if (!AbrirBaseDatos(base, rutaDatos(), false))
        return false;
    try {
        return tieneDisposicionActual(base);
    } catch (const db::Error& e) {
        programa().NumeroError = e.number();
        return false;
    }
}

bool ActualizarDatos()
{
    Programa& p = programa();
    const QString datos = rutaDatos();
    const QString plantillaRuta = RutaPrograma() + QStringLiteral("colektra.act");

    db::Database antigua;
    db::Database plantilla;
    // Both databases are opened exclusive. The old database's error is saved, because opening the
    // template overwrites NumeroError. A template failure takes precedence and keeps its own
    // error.
    const bool abiertaAntigua = AbrirBaseDatos(antigua, datos, true);
    const int errorAntigua = p.NumeroError;
    const bool abiertaPlantilla = AbrirBaseDatos(plantilla, plantillaRuta, true);
    if (!abiertaPlantilla)
        return false;
    if (!abiertaAntigua) {
        p.NumeroError = errorAntigua;
        return false;
    }

    MsgGrande espera;
    espera.mostrar(QStringLiteral("Actualizando versión, espere por favor..."));
    try {
        copiar(antigua, plantilla);
        // Both databases are closed before the template file is moved over colektra.dat.
        antigua.close();
        plantilla.close();
        QString motivo;
        if (!settings::putInPlace(plantillaRuta, datos, &motivo))
            db::raise(db::DiskOrNetworkError, QStringLiteral(": %1 (%2)").arg(datos, motivo));
        p.NumeroError = 0;
        return true;
    } catch (const db::Error& e) {
        p.NumeroError = e.number();
    } catch (...) {
        // Any exception that is not a db::Error is reported as EngineError.
        p.NumeroError = db::EngineError;
    }
    return false;
}

} // namespace colektra
