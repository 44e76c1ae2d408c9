/*
 * Reads the database key from colektra.ini in the program folder on each call, and falls back to a
 * built-in default when the setting is absent.
 */
#include "colektra/core/ajustes.h"

#include "colektra/core/rutas.h"

#include "platform/settings/ini_file.h"

namespace colektra {

QString claveBaseDatos()
{
    settings::IniFile ajustes;
    ajustes.load(RutaPrograma() + QStringLiteral("colektra.ini"));
    return ajustes.value(QStringLiteral("BaseDatos"), QStringLiteral("Clave"), QStringLiteral("TqWoRnP7Lc4vB"));
}

} // namespace colektra
