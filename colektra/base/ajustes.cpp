/*
 * Reads the database key from the BaseDatos/Clave entry of colektra.ini in the program folder, or
 * uses the built-in key when the entry or the file is absent.
 */
#include "colektra/base/ajustes.h"

#include "colektra/base/rutas.h"

#include <QSettings>

namespace colektra {

QString claveBaseDatos()
{
    const QSettings ajustes(RutaPrograma() + QStringLiteral("colektra.ini"), QSettings::IniFormat);
    return ajustes.value(QStringLiteral("BaseDatos/Clave"), QStringLiteral("TqWoRnP7Lc4vB")).toString();
}

} // namespace colektra
