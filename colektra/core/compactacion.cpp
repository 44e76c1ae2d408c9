/*
 * Compacts colektra.dat and colektra.prn, closing and reopening the program's own connection
 * around the work. It also turns a compaction failure into the message shown to the user.
 * CompactarDatos keeps only the first failure in fallo and records a failed reopen in
 * sinBaseDatos.
 */
#include "colektra/core/compactacion.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QFileInfo>

namespace colektra {

Compactacion CompactarDatos()
{
    Programa& p = programa();
    const QString datos = RutaPrograma() + QStringLiteral("colektra.dat");
    Compactacion hecha;
    std::optional<db::Error> error;
    // Only the first failure is kept; later steps overwrite error but not fallo.
    const auto anotar = [&] {
        if (!hecha.fallo)
            hecha.fallo = error;
    };
    if (!CerrarBaseDatos(p.BaseDatos, &error))
        anotar();
    db::Database exclusiva;
    // An exclusive open first proves that no one else has the file open; it is closed again before
    // compacting.
    if (AbrirBaseDatos(exclusiva, datos, true, &error)) {
        CerrarBaseDatos(exclusiva);
        hecha.tamanoInicial = QFileInfo(datos).size();
        if (!CompactarBaseDatos(datos, &error))
            anotar();
    } else {
        anotar();
    }
    // Reopened only when the close above worked; a connection that is still open is left as it is.
    if (!p.BaseDatos.isOpen() && !AbrirBaseDatos(p.BaseDatos, datos, false, &error)) {
        hecha.sinBaseDatos = error;
        anotar();
    }
    // colektra.prn is compacted whatever happened to colektra.dat.
    if (!CompactarBaseDatos(RutaPrograma() + QStringLiteral("colektra.prn"), &error))
        anotar();
    return hecha;
}

void quitarCompactacionesInterrumpidas()
{
    for (const char* fichero : {"colektra.dat", "colektra.prn"})
        db::Database::removeStoppedCompactions(RutaPrograma() + QLatin1String(fichero));
}

QString textoFalloCompactacion(const db::Error& fallo)
{
    if (fallo.number() == db::DiskFull)
        return QStringLiteral(
                   "Ocurrió un error al compactar: no queda espacio suficiente en el disco. Libere espacio en "
                   "el disco antes de volver a intentar la compactación de la base de datos.\r\n\r\n")
            + textoError(fallo);
    const QString texto = QStringLiteral("Ocurrió un error al compactar. Si trabaja en red, asegúrese de que todos los "
                                         "usuarios han abandonado el programa antes de volver a intentar la "
                                         "compactación de la base de datos.");
    // A file in use gets the network advice without the error details.
    if (fallo.number() == db::FileInUse)
        return texto;
    return texto + QStringLiteral("\r\n\r\n") + textoError(fallo);
}

} // namespace colektra
