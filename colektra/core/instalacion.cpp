/*
 * Makes each shipped file that is missing from the program folder: the databases listed in
 * instalarFicherosDistribuidos, through crearBaseDatos, and then the help pages, copied out of the
 * Qt resources. A database failure stops the run before the help is touched, and the first reason
 * found is the one reported. The help folder is built under a temporary name and renamed into
 * place, so it is either there whole or not there at all.
 */
#include "colektra/core/instalacion.h"

#include "colektra/core/ajustes.h"
#include "colektra/core/esquema.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the resource registration sits in this
// global function.
static void registrarRecursosColektra() { Q_INIT_RESOURCE(colektra); }

namespace colektra {

namespace {

const QString kPaginas = QStringLiteral(":/colektra/ayuda");

bool instalarAyuda(const QString& destino, QString* error)
{
    registrarRecursosColektra();
    // An existing help folder is kept as it is; its pages are not compared with the shipped ones.
    if (QFileInfo::exists(destino))
        return true;
    const QString temporal = destino + QStringLiteral(".nuevo");
    // A temporary folder left by a copy that was cut short is removed first, so no stale page is
    // carried into the new folder.
    QDir(temporal).removeRecursively();
    if (!QDir().mkpath(temporal)) {
        *error = QStringLiteral("no se puede crear la carpeta %1").arg(temporal);
        return false;
    }
    QDirIterator paginas(kPaginas, QDir::Files);
    while (paginas.hasNext()) {
        const QString origen = paginas.next();
        const QString copia = QDir(temporal).filePath(QFileInfo(origen).fileName());
        QFile pagina(origen);
        // Preset to the read failure, so a page that cannot be opened still leaves a reason.
        QString motivo = QStringLiteral("no se puede leer %1").arg(origen);
        if (!pagina.open(QIODevice::ReadOnly)
            || !settings::writeWholeFile(copia, pagina.readAll(), &motivo, settings::WriteOptions::newMode(0644))) {
            *error = QStringLiteral("no se puede escribir %1: %2").arg(copia, motivo);
            QDir(temporal).removeRecursively();
            return false;
        }
    }
    // The rename is the only step that creates destino, so destino appears only after every page
    // was written.
    if (!QDir().rename(temporal, destino)) {
        *error = QStringLiteral("no se puede crear la carpeta %1").arg(destino);
        QDir(temporal).removeRecursively();
        return false;
    }
    return true;
}

} // namespace

bool instalarFicherosDistribuidos(const QString& carpeta, QString* error)
{
    QString motivo;
    const QDir dir(carpeta);
    const QString clave = claveBaseDatos();
    try {
        const struct {
            const char* nombre;
            QList<db::TableDef> tablas;
            bool filasFijas;
        } bases[] = {
            {"colektra.dat", tablasColecciones(), true},
            {"colektra.prn", tablasImpresion(), false},
            {"colektra.act", tablasColecciones(), false},
        };
        // Once colektra.cfg is there the program has run in the folder: a missing
        // colektra.dat is then the user's collection gone, never made anew empty.
        const bool primerInicio = !QFileInfo::exists(dir.filePath(QStringLiteral("colektra.cfg")));
        for (const auto& base : bases) {
            const QString ruta = dir.filePath(QString::fromLatin1(base.nombre));
            // colektra.dat is skipped after the first start; the other databases are made again
            // whenever they are missing.
            if (base.filasFijas && !primerInicio)
                continue;
            if (!QFileInfo::exists(ruta))
                crearBaseDatos(ruta, clave, base.tablas, base.filasFijas);
        }
    } catch (const db::Error& e) {
        motivo = e.message();
    }
    // The help is installed only when no database failed.
    if (motivo.isEmpty())
        instalarAyuda(dir.filePath(QStringLiteral("colektra.hlp")), &motivo);
    if (motivo.isEmpty())
        return true;
    if (error)
        *error = motivo;
    return false;
}

} // namespace colektra
