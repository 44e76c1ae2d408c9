/*
 * Decides at start-up whether a reminder is due and whether the data needs the upgrade.
 */
#include "colektra/core/recordatorios.h"

#include "colektra/core/version.h"

#include <QStringList>

namespace colektra {

// Example: with dias 15 and ultima 100, hoy 115 is not due but hoy 116 is.
bool tocaRecordatorio(int dias, double ultima, double hoy) { return dias != 0 && hoy - ultima > dias; }

bool necesitaActualizacion(const QString& versionDatos)
{
    // The current version is compared exactly; only the older versions are trimmed before
    // matching.
    if (versionDatos == QLatin1String(kVersion))
        return false;
    static const QStringList anteriores{QStringLiteral("1.0"), QStringLiteral("1.0a"), QStringLiteral("1.0b"),
                                        QStringLiteral("1.0c"), QStringLiteral("1.1")};
    return anteriores.contains(versionDatos.trimmed());
}

} // namespace colektra
