/*
 * Copies the listing definitions bundled as Qt resources under ":/colektra/informes" into a folder
 * on disk. Files that already exist are kept untouched. The resource registration runs on every
 * install, from a function outside any namespace, as Q_INIT_RESOURCE requires. CarpetaInformes
 * gives the folder the program uses.
 */
#include "colektra/listados/informes_distribuidos.h"

#include "colektra/core/rutas.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

static void registrarInformes() { Q_INIT_RESOURCE(listados); }

namespace colektra {

QString CarpetaInformes() { return RutaPrograma() + QStringLiteral("Informes"); }

bool instalarInformes(const QString& carpeta, QString* error)
{
    registrarInformes();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(carpeta)) {
        *error = QStringLiteral("no se puede crear la carpeta %1").arg(carpeta);
        return false;
    }
    QDirIterator informes(QStringLiteral(":/colektra/informes"), QDir::Files);
    while (informes.hasNext()) {
        const QString origen = informes.next();
        QFile fichero(origen);
        // This is the reason reported when the bundled file cannot be opened; writeWholeFile is
        // handed it for its own reason.
        QString motivo = QStringLiteral("no se puede leer %1").arg(origen);
        const QString destino = QDir(carpeta).filePath(QFileInfo(origen).fileName());
        // The check comes before opening, so existing files are never read or overwritten.
        if (QFileInfo::exists(destino))
            continue;
        // The first failure stops the copy, and files written before it stay in place.
        if (!fichero.open(QIODevice::ReadOnly) || !settings::writeWholeFile(destino, fichero.readAll(), &motivo)) {
            *error = QStringLiteral("no se puede escribir %1: %2").arg(destino, motivo);
            return false;
        }
    }
    return true;
}

} // namespace colektra
