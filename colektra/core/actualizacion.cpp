#include "colektra/core/actualizacion.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/rutas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/runtime/date_text.h"
#include "platform/settings/whole_file.h"

#include <QCoreApplication>

namespace colektra {

namespace {

bool esTablaDeUsuario(const QString& nombre) { return !nombre.startsWith(QLatin1String("MSys")); }

void copiar(db::Database& antigua, db::Database& plantilla)
{
    const QStringList tablasAntiguas = antigua.tableNames();
    const QStringList tablasNuevas = plantilla.tableNames();
    db::Transaction transaccion(plantilla);
    for (const QString& tabla : tablasNuevas)
        if (esTablaDeUsuario(tabla))
            plantilla.execute(QStringLiteral("DELETE FROM \"%1\"").arg(tabla));

    for (qsizetype i = 0; i < tablasAntiguas.size(); ++i) {
        if (!esTablaDeUsuario(tablasAntiguas[i]))
            continue;
        if (i >= tablasNuevas.size())
            db::raise(db::TableNotFound, tablasAntiguas[i]);
        db::Recordset origen = antigua.openRecordset(tablasAntiguas[i]);
        db::Recordset destino = plantilla.openRecordset(tablasNuevas[i]);
        const bool monedas = tablasAntiguas[i].toUpper() == QLatin1String("MONEDAS");
        if (NumeroFichas(origen) > 0) {
            origen.moveFirst();
            while (!origen.eof()) {
                destino.addNew();
                for (int j = 0; j < origen.fieldCount(); ++j) {
                    const db::Value valor = origen.value(j);
                    if (valor.isNull())
                        continue;
                    if (monedas && origen.fieldInfo(j).name.toUpper() == QLatin1String("FECHAEMISION"))
                        destino.setValue(j, db::Value(runtime::CStr(valor.toDate())));
                    else
                        destino.setValue(j, valor);
                }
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
    if (!AbrirBaseDatos(base, rutaDatos(), false))
        return false;
    try {
        return tieneDisposicionActual(base);
    } catch (const db::Error&) {
        return false;  // unreadable: the upgrade that follows reports why
    }
}

bool ActualizarDatos(std::optional<db::Error>* error)
{
    const QString datos = rutaDatos();
    const QString plantillaRuta = RutaPrograma() + QStringLiteral("colektra.act");

    db::Database antigua;
    db::Database plantilla;
    std::optional<db::Error> errorAntigua;
    const bool abiertaAntigua = AbrirBaseDatos(antigua, datos, true, &errorAntigua);
    if (!AbrirBaseDatos(plantilla, plantillaRuta, true, error))
        return false;
    if (!abiertaAntigua) {
        if (error)
            *error = errorAntigua;
        return false;
    }

    try {
        copiar(antigua, plantilla);
        antigua.close();
        plantilla.close();
        QString motivo;
        if (!settings::putInPlace(plantillaRuta, datos, &motivo))
            db::raise(db::DiskOrNetworkError, QStringLiteral(": %1 (%2)").arg(datos, motivo));
        return true;
    } catch (...) {
        if (error)
            *error = errorCapturado();
    }
    return false;
}

} // namespace colektra
