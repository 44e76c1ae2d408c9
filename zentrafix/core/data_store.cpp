#include "zentrafix/core/data_store.h"

#include "zentrafix/core/database_schema.h"
#include "zentrafix/core/shipped_rows.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/upgrade_progress.h"
#include "platform/forms/data_folder.h"
#include "platform/settings/whole_file.h"
#include "platform/settings/work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace zentrafix {

QString datosPath(const QString& folder) { return forms::findFileNoCase(folder, QStringLiteral("DATOS.MDB")); }

namespace {

using settings::kWorkEnding;
const QStringList kWorkCompanions = {settings::kJournal};

void removeTemporary(const QString& temporary, int held)
{
    // The journal first: once the work file is gone, its name may be another start's.
    QFile::remove(temporary + kWorkCompanions.front());
    QFile::remove(temporary);
    ::close(held);
}

// Whether another start made the database meanwhile.
bool madeByAnother(const QString& path) { return QFileInfo(path).isFile(); }

} // namespace

void createDatos(const QString& path)
{
    // What first starts that were stopped left, under any number: the work of this one
    // goes beside it under the same name form, held until it is in place.
    settings::removeStoppedWork(path, kWorkEnding, kWorkCompanions);
    QString temporary;
    const int held = settings::createWorkFile(path, kWorkEnding, settings::kOwnerOnly, &temporary, kWorkCompanions);
    if (held < 0)
        db::raiseNotMade(errno, path);
    try {
        {
            db::Database datos = db::Database::createInEmptyFile(temporary);
            db::Transaction tx(datos);
            for (const db::TableDef& t : datosTables())
                datos.createTable(t);
            insertShippedRows(datos);
            tx.commit();
            datos.close();
        }
        QString reason;
        if (!settings::putInPlace(temporary, path, &reason, settings::WriteOptions::createOnly())) {
            if (madeByAnother(path))
                db::raise(db::DatabaseExists, path);
            db::raiseFileFailure(path, reason);
        }
        ::close(held);
    } catch (const db::Error& e) {
        removeTemporary(temporary, held);
        // The user knows the database by its own name, not by the hidden file it is made in.
        if (e.description().contains(temporary))
            throw db::Error(e.number(), QString(e.description()).replace(temporary, path));
        throw;
    } catch (...) {
        removeTemporary(temporary, held);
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
    if (!QFileInfo::exists(path)) {
        try {
            createDatos(path);
        } catch (const db::Error& e) {
            // Another copy of the program, started at the same time, made it first.
            if (e.number() != db::DatabaseExists || !madeByAnother(path))
                throw;
        }
    }
    db::Database datos = db::Database::open(path, db::OpenMode::Shared);
    if (datos.mode() != db::OpenMode::ReadOnly)
        addMissingIndexes(datos);
    return datos;
}

} // namespace zentrafix
