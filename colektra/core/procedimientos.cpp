/*
 * Small helpers: a comma-to-dot swap in text, and the copy of a file's bytes into a record field.
 */
#include "colektra/core/procedimientos.h"

#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QFile>
#include <QFileInfo>

namespace colektra {

QString ComaAPunto(const QString& texto)
{
    QString salida = texto;
    salida.replace(QLatin1Char(','), QLatin1Char('.'));
    return salida;
}

void FicheroACampo(const QString& ruta, db::Recordset& registros, const QString& campo)
{
    constexpr qint64 kTrozo = 16384;
    // Anything that is not a regular file, such as a folder or a missing path, returns with the
    // field unchanged.
    if (!QFileInfo(ruta).isFile())
        return;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        db::raise(db::DiskOrNetworkError, ruta);
    const qint64 n = fichero.size();
    if (n == 0)
        return;
    // The file's bytes are appended to the field's current value, not written over it.
    QByteArray datos = registros.value(campo).toBytes();
    const auto leer = [&](qint64 cuantos) {
        const QByteArray trozo = fichero.read(cuantos);
        if (trozo.size() != cuantos)
            db::raise(db::DiskOrNetworkError, ruta);
        datos += trozo;
    };
    // Example: a 40000-byte file is read as 7232 bytes first, then two chunks of 16384; any read
    // that returns fewer bytes than asked throws.
    leer(n % kTrozo);
    for (qint64 i = 0; i < n / kTrozo; ++i)
        leer(kTrozo);
    registros.setValue(campo, db::Value(datos));
}

} // namespace colektra
