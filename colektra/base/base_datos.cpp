/*
 * Opens, closes and compacts the collection database and opens record sets on it, turning engine
 * exceptions into false results. Only AbrirBaseDatos records the error number, in
 * programa().NumeroError, and it resets that number to 0 on success.
 */
#include "colektra/base/base_datos.h"

#include "colektra/base/ajustes.h"
#include "colektra/base/programa.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QFileInfo>

namespace colektra {

bool AbrirBaseDatos(db::Database& baseDatos, const QString& ruta, bool exclusivo)
{
    try {
        // Exclusive mode is chosen when `exclusivo` is true, shared otherwise; the key always
        // comes from colektra.ini.
        baseDatos = db::Database::open(ruta, exclusivo ? db::OpenMode::Exclusive : db::OpenMode::Shared, claveBaseDatos());
        programa().NumeroError = 0;
        return true;
    } catch (const db::Error& e) {
        programa().NumeroError = e.number();
    } catch (...) {
        programa().NumeroError = db::EngineError;
    }
    return false;
}

bool CerrarBaseDatos(db::Database& baseDatos)
{
    try {
        baseDatos.close();
        return true;
    } catch (...) {
        return false;
    }
}

bool CompactarBaseDatos(const QString& ruta)
{
    // A path that is missing or is not a regular file fails before the engine is called.
    if (!QFileInfo(ruta).isFile())
        return false;
    try {
        db::Database::compact(ruta, claveBaseDatos());
        return true;
    } catch (...) {
        return false;
    }
}

void AbrirConsulta(db::Database& baseDatos, const QString& textoSql, db::Recordset& registros)
{
    registros = baseDatos.openRecordset(textoSql, db::RecordsetType::Dynaset);
}

void AbrirConsulta(db::Database& baseDatos, const QString& textoSql, const db::Selection& filtro,
                   db::Recordset& registros)
{
    // With neither a where nor an order clause the SQL opens as a dynaset; otherwise the filter's
    // clauses are passed along with it.
    if (filtro.where.isEmpty() && filtro.order.isEmpty())
        registros = baseDatos.openRecordset(textoSql, db::RecordsetType::Dynaset);
    else
        registros = baseDatos.openRecordset(textoSql, {}, filtro.where, filtro.order);
}

int NumeroFichas(db::Recordset& registros)
{
    // A failed bookmark read leaves `marca` empty, which the step after moveLast treats as having
    // no record to return to.
    db::Bookmark marca;
    try {
        marca = registros.bookmark();
    } catch (...) {
    }
    try {
        // Moving to the last record comes before reading the count; every error along the way is
        // swallowed.
        registros.moveLast();
    } catch (...) {
    }
    try {
        // Without a bookmark the cursor stays on the last record; with one it goes back where it
        // was.
        if (!marca)
            throw db::Error(db::NoCurrentRecord, QString());
        registros.setBookmark(marca);
    } catch (...) {
    }
    try {
        return registros.recordCount();
    } catch (...) {
        // A count that cannot be read answers 0.
        return 0;
    }
}

} // namespace colektra
