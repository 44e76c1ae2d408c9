/*
 * Wraps the database layer for the program: opening, closing and compacting files with the key
 * from the settings, opening record sets and counting records. Failures are caught, turned into
 * one db::Error by errorCapturado and handed back through the optional out-parameter.
 */
#include "colektra/core/base_datos.h"

#include "colektra/core/ajustes.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace colektra {

namespace {

// The table a "SELECT * FROM <table>" reads whole, or "". Such a set is opened on the
// table itself, read a page at a time, instead of reading every row's key at the open.
QString tablaEntera(db::Database& baseDatos, const QString& textoSql)
{
    // Only the whole text "SELECT * FROM name" matches, in any letter case and with any blanks. A
    // WHERE, an ORDER BY or anything after the name sends it to the SQL path.
    static const QRegularExpression todo(QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(\\w+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = todo.match(textoSql);
    // A name that matches but is not a table of the database also falls back to the SQL path.
    return m.hasMatch() && baseDatos.hasTable(m.captured(1)) ? m.captured(1) : QString();
}

} // namespace

db::Error errorCapturado()
{
    try {
        // Rethrows the exception being handled; outside a catch block this calls std::terminate.
        throw;
    } catch (const db::Error& e) {
        return e;
    } catch (const std::exception& e) {
        return db::Error(db::EngineError,
                         db::errorText(db::EngineError, QStringLiteral(": ") + QString::fromLocal8Bit(e.what())));
    } catch (...) {
        return db::Error(db::EngineError, db::errorText(db::EngineError));
    }
}

bool AbrirBaseDatos(db::Database& baseDatos, const QString& ruta, bool exclusivo, std::optional<db::Error>* error)
{
    try {
        // open throws before the assignment, so on failure baseDatos keeps its old value.
        baseDatos
            = db::Database::open(ruta, exclusivo ? db::OpenMode::Exclusive : db::OpenMode::Shared, claveBaseDatos());
        return true;
    } catch (...) {
        if (error)
            *error = errorCapturado();
    }
    return false;
}

bool CerrarBaseDatos(db::Database& baseDatos, std::optional<db::Error>* error)
{
    try {
        baseDatos.close();
        return true;
    } catch (...) {
        if (error)
            *error = errorCapturado();
    }
    return false;
}

bool CompactarBaseDatos(const QString& ruta, std::optional<db::Error>* error)
{
    try {
        // A missing path or a folder fails as FileNotFound before the engine is called.
        if (!QFileInfo(ruta).isFile())
            db::raise(db::FileNotFound, ruta);
        db::Database::compact(ruta, claveBaseDatos());
        return true;
    } catch (...) {
        if (error)
            *error = errorCapturado();
    }
    return false;
}

void AbrirConsulta(db::Database& baseDatos, const QString& textoSql, db::Recordset& registros)
{
    AbrirConsulta(baseDatos, textoSql, db::Selection{}, registros);
}

void AbrirConsulta(db::Database& baseDatos, const QString& textoSql, const db::Selection& filtro,
                   db::Recordset& registros)
{
    // A whole table opens on the table itself, with the filter passed along. Other SQL opens as a
    // dynaset when there is no filter, and otherwise with the filter's where and order and the
    // default set type.
    if (const QString tabla = tablaEntera(baseDatos, textoSql); !tabla.isEmpty())
        registros = baseDatos.openRecordset(tabla, filtro.where, filtro.order);
    else if (filtro.where.isEmpty() && filtro.order.isEmpty())
        registros = baseDatos.openRecordset(textoSql, db::RecordsetType::Dynaset);
    else
        registros = baseDatos.openRecordset(textoSql, {}, filtro.where, filtro.order);
}

int NumeroFichas(db::Recordset& registros)
{
    // The set counts the rows it has not read yet without reading them: counting never
    // walks a large collection.
    int numero = 0;
    try {
        numero = registros.recordCount();
    } catch (const db::Error&) {
        return 0;
    }
    bool sinActual = false;
    try {
        // A null bookmark, or one that cannot be read, means the set has no current record.
        sinActual = !registros.bookmark();
    } catch (const db::Error&) {
        sinActual = true;
    }
    // Only a non-empty set with no current record is moved, to its last record; a set with a
    // current record stays where it is.
    if (numero > 0 && sinActual) {
        try {
            registros.moveLast();
        } catch (const db::Error&) {
            return numero; // counted; the set stays where it was
        }
    }
    return numero;
}

} // namespace colektra
