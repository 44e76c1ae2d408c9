#include "colektra/core/fichero_configuracion.h"

#include "colektra/core/registro_configuracion.h"
#include "platform/settings/whole_file.h"

#include <QFileInfo>

namespace colektra {

namespace {

// The folder that holds the configuration file, ending in "/".
QString carpetaDe(const QString& ruta) { return QFileInfo(ruta).path() + QLatin1Char('/'); }

// A photo folder inside the folder of colektra.cfg is stored relative to it, so that the
// record holds it whatever that folder is called and wherever it is moved.
QString carpetaFotosGuardada(const QString& carpetaFotos, const QString& carpeta)
{
    if (carpetaFotos == carpeta)
        return QStringLiteral("./");
    if (carpetaFotos.startsWith(carpeta))
        return carpetaFotos.mid(carpeta.size());
    return carpetaFotos;
}

// A stored folder that names no root ("/...", "\\..." or a drive "X:...") is relative.
QString carpetaFotosLeida(const QString& guardada, const QString& carpeta)
{
    const bool completa = guardada.isEmpty() || guardada.startsWith(QLatin1Char('/'))
        || guardada.startsWith(QLatin1Char('\\')) || guardada.mid(1, 1) == QLatin1String(":");
    if (completa)
        return guardada;
    return guardada == QLatin1String("./") ? carpeta : carpeta + guardada;
}

} // namespace

CargaConfiguracion cargarConfiguracion(const QString& ruta, const QString& rutaPrograma, const QDate& hoy,
                                       RegistroConfiguracion* registro, QString* error)
{
    const QFileInfo info(ruta);
    if (!info.exists() && !info.isSymLink()) {
        *registro = configuracionPorDefecto(rutaPrograma, hoy);
        return guardarConfiguracion(ruta, *registro, error) ? CargaConfiguracion::Creada : CargaConfiguracion::NoCreada;
    }
    const std::optional<QByteArray> bytes = settings::readWholeFile(ruta, error);
    if (!bytes)
        return CargaConfiguracion::Ilegible;
    const LecturaRegistro lectura = leerRegistro(*bytes, registro);
    registro->CarpetaFotos = carpetaFotosLeida(registro->CarpetaFotos, carpetaDe(ruta));
    switch (lectura) {
    case LecturaRegistro::Completa: return CargaConfiguracion::Leida;
    case LecturaRegistro::Corta:
        if (error)
            *error = QStringLiteral("el fichero termina antes que el registro de configuración");
        return CargaConfiguracion::Danada;
    case LecturaRegistro::Incoherente: break;
    }
    if (error)
        *error = QStringLiteral("la clave de acceso guardada no es válida");
    return CargaConfiguracion::Danada;
}

bool guardarConfiguracion(const QString& ruta, const RegistroConfiguracion& registro, QString* error)
{
    RegistroConfiguracion guardado = registro;
    guardado.CarpetaFotos = carpetaFotosGuardada(registro.CarpetaFotos, carpetaDe(ruta));
    const std::optional<QByteArray> bytes = escribirRegistro(guardado, error);
    if (!bytes)
        return false;
    return settings::writeWholeFile(ruta, *bytes, error, settings::WriteOptions::ownerOnly());
}

} // namespace colektra
