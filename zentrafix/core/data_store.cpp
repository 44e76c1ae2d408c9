#include "zentrafix/core/data_store.h"

#include "zentrafix/core/database_schema.h"
#include "zentrafix/core/shipped_rows.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/upgrade_progress.h"
#include "platform/forms/data_folder.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace zentrafix {

QString datosPath(const QString& folder) { return forms::findFileNoCase(folder, QStringLiteral("DATOS.MDB")); }

namespace {

void removeTemporary(const QString& temporary)
{
    QFile::remove(temporary);
    QFile::remove(temporary + QStringLiteral("-journal"));
}

} // namespace

void createDatos(const QString& path)
{
    const QFileInfo target(path);
    const QString temporary = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    try {
        {
            db::Database datos = db::Database::create(temporary);
            db::Transaction tx(datos);
            for (const db::TableDef& t : datosTables())
                datos.createTable(t);
            insertShippedRows(datos);
            tx.commit();
            datos.close();
        }
        QString reason;
        if (!settings::putInPlace(temporary, path, &reason, settings::WriteOptions::createOnly()))
            db::raise(db::DiskOrNetworkError, QStringLiteral(": %1 (%2)").arg(path, reason));
    } catch (const db::Error& e) {
        removeTemporary(temporary);
        // The user knows the database by its own name, not by the hidden file it is made in.
        if (e.description().contains(temporary))
            throw db::Error(e.number(), QString(e.description()).replace(temporary, path));
        throw;
    } catch (...) {
        removeTemporary(temporary);
        throw;
    }
}

void addMissingIndexes(db::Database& datos)
{
    QList<std::pair<QString, db::IndexDef>> missing;
    for (const db::TableDef& wanted : datosTables()) {
        if (!datos.hasTable(wanted.name))
            continue;
        const db::TableDef present = datos.tableDef(wanted.name);
        for (const db::IndexDef& index : wanted.indexes)
            if (!present.index(index.name))
                missing.append({wanted.name, index});
    }
    if (missing.isEmpty())
        return;
    db::Transaction tx(datos);
    db::createIndexesTellingProgress(datos, missing);
    tx.commit();
}

db::Database openDatos(const QString& folder)
{
    const QString path = datosPath(folder);
    if (!QFileInfo::exists(path))
        createDatos(path);
    db::Database datos = db::Database::open(path, db::OpenMode::Shared);
    if (datos.mode() != db::OpenMode::ReadOnly)
        addMissingIndexes(datos);
    return datos;
}

} // namespace zentrafix
