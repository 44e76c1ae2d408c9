#include "colektra/base/fichero_configuracion.h"

#include "colektra/base/registro_configuracion.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace colektra {

CargaConfiguracion cargarConfiguracion(const QString& ruta, const QString& rutaPrograma, const QDate& hoy,
                                       RegistroConfiguracion* registro, QString* error)
{
    const QFileInfo info(ruta);
    if (!info.exists() && !info.isSymLink()) {
        *registro = configuracionPorDefecto(rutaPrograma, hoy);
        return guardarConfiguracion(ruta, *registro, error) ? CargaConfiguracion::Creada : CargaConfiguracion::NoCreada;
    }
    QFile fichero(ruta);
    if (!info.isFile() || !fichero.open(QIODevice::ReadOnly)) {
        if (error)
            *error = fichero.errorString();
        return CargaConfiguracion::Ilegible;
    }
    const QByteArray bytes = fichero.readAll();
    if (fichero.error() != QFileDevice::NoError) {
        if (error)
            *error = fichero.errorString();
        return CargaConfiguracion::Ilegible;
    }
    switch (leerRegistro(bytes, registro)) {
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
    QSaveFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly)) {
        if (error)
            *error = fichero.errorString();
        return false;
    }
    fichero.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (fichero.write(*bytes) != bytes->size() || !fichero.commit()) {
        if (error)
            *error = fichero.errorString();
        fichero.cancelWriting();
        return false;
    }
    return true;
}

} // namespace colektra
