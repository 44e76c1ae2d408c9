/*
 * Loads and stores the configuration record as one whole file. A missing file is replaced by the
 * defaults, which are then written; an existing file is read whole and decoded by leerRegistro.
 * The returned value tells which of these happened.
 */
#include "colektra/base/fichero_configuracion.h"

#include "colektra/base/registro_configuracion.h"
#include "platform/settings/whole_file.h"

#include <QFileInfo>

namespace colektra {

CargaConfiguracion cargarConfiguracion(const QString& ruta, const QString& rutaPrograma, const QDate& hoy,
                                       RegistroConfiguracion* registro, QString* error)
{
    const QFileInfo info(ruta);
    // A dangling symbolic link counts as present, so it is never replaced by defaults; reading it
    // then fails with Ilegible.
    if (!info.exists() && !info.isSymLink()) {
        *registro = configuracionPorDefecto(rutaPrograma, hoy);
        // The record holds the defaults whether or not they could be written; only the result says
        // Creada or NoCreada.
        return guardarConfiguracion(ruta, *registro, error) ? CargaConfiguracion::Creada : CargaConfiguracion::NoCreada;
    }
    const std::optional<QByteArray> bytes = settings::readWholeFile(ruta, error);
    if (!bytes)
        return CargaConfiguracion::Ilegible;
    // Corta and Incoherente both answer Danada, each with its own reason. The record may already
    // be partly filled from the bytes that were read.
    switch (leerRegistro(*bytes, registro)) {
    case LecturaRegistro::Completa:
        return CargaConfiguracion::Leida;
    case LecturaRegistro::Corta:
        if (error)
            *error = QStringLiteral("el fichero termina antes que el registro de configuración");
        return CargaConfiguracion::Danada;
    case LecturaRegistro::Incoherente:
        break;
    }
    if (error)
        *error = QStringLiteral("la clave de acceso guardada no es válida");
    return CargaConfiguracion::Danada;
}

bool guardarConfiguracion(const QString& ruta, const RegistroConfiguracion& registro, QString* error)
{
    const std::optional<QByteArray> bytes = escribirRegistro(registro, error);
    if (!bytes)
        return false;
    return settings::writeWholeFile(ruta, *bytes, error, settings::WriteOptions::ownerOnly());
}

} // namespace colektra
