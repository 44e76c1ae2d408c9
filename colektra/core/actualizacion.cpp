/*
 * Upgrades colektra.dat by copying its rows into the template colektra.act and then putting the
 * filled template in the data's place. copiar first checks that every user table of the data has a
 * namesake in the template. It then empties the template's tables and copies row by row inside one
 * transaction, so nothing is committed unless every row fits. ActualizarDatos opens both files
 * exclusively, runs the copy, closes both and swaps the files, while DatosYaActualizados only asks
 * whether the data already have the new layout.
 */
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

// Tables whose names start with MSys are left out of every listing and every copy.
bool esTablaDeUsuario(const QString& nombre) { return !nombre.startsWith(QLatin1String("MSys")); }

QStringList tablasDeUsuario(db::Database& base)
{
    QStringList tablas = base.tableNames();
    tablas.removeIf([](const QString& nombre) { return !esTablaDeUsuario(nombre); });
    return tablas;
}

// The name in `tablas` that `nombre` stands for (table names ignore case); empty when none.
QString mismaTabla(const QStringList& tablas, const QString& nombre)
{
    for (const QString& tabla : tablas)
        if (tabla.compare(nombre, Qt::CaseInsensitive) == 0)
            return tabla;
    return {};
}

// A value of the data whose field has no place in the template's table.
db::Error sinLugar(const QString& tabla, const QString& campo, int lugares)
{
    return db::Error(db::ItemNotFound,
                     db::errorText(db::ItemNotFound, campo)
                         + QStringLiteral(" El campo '%1' de la tabla '%2' no tiene lugar en "
                                          "colektra.act, cuya tabla tiene %3 campos.")
                               .arg(campo, tabla)
                               .arg(lugares));
}

// Tables are paired by name, fields by position. A table of the data that the template
// lacks stops the copy before anything is written; one the data lack (a table the new
// version brings) stays empty.
void copiar(db::Database& antigua, db::Database& plantilla)
{
    const QStringList tablasAntiguas = tablasDeUsuario(antigua);
    const QStringList tablasNuevas = tablasDeUsuario(plantilla);
    // This check runs before the transaction opens, so a missing table throws while the template
    // is still untouched.
    for (const QString& tabla : tablasAntiguas)
        if (mismaTabla(tablasNuevas, tabla).isEmpty())
            throw db::Error(db::TableNotFound,
                            db::errorText(db::TableNotFound, tabla) + QStringLiteral(" No está en colektra.act."));

    db::Transaction transaccion(plantilla);
    // Every template table is emptied, including those the data lack, which therefore end up
    // empty.
    for (const QString& tabla : tablasNuevas)
        plantilla.execute(QStringLiteral("DELETE FROM \"%1\"").arg(tabla));

    for (const QString& tabla : tablasAntiguas) {
        db::Recordset origen = antigua.openRecordset(tabla);
        db::Recordset destino = plantilla.openRecordset(mismaTabla(tablasNuevas, tabla));
        // The name is compared in capitals, so "Monedas" and "MONEDAS" both get the date
        // conversion.
        const bool monedas = tabla.toUpper() == QLatin1String("MONEDAS");
        if (NumeroFichas(origen) > 0) {
            origen.moveFirst();
            while (!origen.eof()) {
                destino.addNew();
                for (int j = 0; j < origen.fieldCount(); ++j) {
                    const db::Value valor = origen.value(j);
                    // Nulls are skipped before the position check, so a null in a field beyond the
                    // template's last one does not stop the copy.
                    if (valor.isNull())
                        continue;
                    if (j >= destino.fieldCount())
                        throw sinLugar(tabla, origen.fieldInfo(j).name, destino.fieldCount());
                    if (monedas && origen.fieldInfo(j).name.toUpper() == QLatin1String("FECHAEMISION"))
                        destino.setValue(j, db::Value(runtime::CStr(valor.toDate())));
                    else
                        destino.setValue(j, valor);
                }
                // Runs pending non-input events on each row, such as repainting the caller's wait
                // window, without letting the user act in the middle of the copy.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                destino.update();
                origen.moveNext();
            }
        }
        origen.close();
        destino.close();
    }
    // Reached only when every row was written; an exception above skips the commit.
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
        return false; // unreadable: the upgrade that follows reports why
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
    // The template is opened even when the data failed to open, and its failure is reported first,
    // so when both fail *error names the template.
    if (!AbrirBaseDatos(plantilla, plantillaRuta, true, error))
        return false;
    if (!abiertaAntigua) {
        if (error)
            *error = errorAntigua;
        return false;
    }

    try {
        copiar(antigua, plantilla);
        // Both files are closed before the swap, so neither is held open while the template
        // replaces colektra.dat.
        antigua.close();
        plantilla.close();
        QString motivo;
        if (!settings::putInPlace(plantillaRuta, datos, &motivo))
            db::raiseFileFailure(datos, motivo);
        return true;
    } catch (...) {
        if (error)
            *error = errorCapturado();
    }
    return false;
}

} // namespace colektra
