#include "colektra/tablas/borrado_fichas.h"

#include "colektra/tablas/vistas.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace colektra {

namespace {

// A name a card may give its photo: a file of the photo folder itself.
bool esNombreSimple(const QString& nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..")
           && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\'));
}

// The photo names still given by some card of any collection, among `buscados`.
QSet<QString> fotosEnUso(db::Database& base, const QSet<QString>& buscados)
{
    QSet<QString> enUso;
    for (const QChar tipo : {QChar(u'M'), QChar(u'B'), QChar(u'S')}) {
        const QString tabla = tablaColeccion(tipo);
        const QStringList campos = camposFoto(tipo);
        db::Recordset filas = base.openRecordset(QStringLiteral("SELECT ") + campos.join(QLatin1Char(','))
                                                 + QStringLiteral(" FROM ") + tabla);
        for (; !filas.eof(); filas.moveNext())
            for (int i = 0; i < campos.size(); ++i) {
                // Names compare as the file system does on this system: exactly.
                const QString nombre = filas.value(i).toString();
                if (buscados.contains(nombre))
                    enUso.insert(nombre);
            }
    }
    return enUso;
}

} // namespace

QStringList camposFoto(QChar tipo)
{
    if (tipo == QLatin1Char('S'))
        return {QStringLiteral("Foto")};
    return {QStringLiteral("FotoAnverso"), QStringLiteral("FotoReverso")};
}

ResultadoBorrado EliminarFichas(db::Database& base, QChar tipo, const QList<db::Bookmark>& marcas, bool conFotos, const QString& carpetaFotos)
{
    ResultadoBorrado resultado;
    const QString tabla = tablaColeccion(tipo);
    const QStringList campos = camposFoto(tipo);
    const QString fotosDe =
        QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE rowid = ?");
    const QString borrar = QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE rowid = ?");
    QStringList fotos;
    {
        db::Transaction transaccion(base);
        for (const db::Bookmark& marca : marcas) {
            const db::ValueList clave{db::Value(marca.key)};
            db::Recordset ficha = base.openRecordset(fotosDe, db::RecordsetType::Snapshot, clave);
            if (ficha.eof())
                continue;
            for (int i = 0; i < campos.size(); ++i) {
                const QString nombre = ficha.value(i).toString();
                if (!nombre.isEmpty())
                    fotos << nombre;
            }
            ficha.close();
            resultado.borradas += base.execute(borrar, clave);
        }
        transaccion.commit();
    }
    if (!conFotos || fotos.isEmpty())
        return resultado;

    QSet<QString> buscados;
    for (const QString& nombre : fotos)
        if (esNombreSimple(nombre))
            buscados.insert(nombre);
    const QSet<QString> enUso = fotosEnUso(base, buscados);
    const QString carpeta = QFileInfo(carpetaFotos).canonicalFilePath();
    if (carpeta.isEmpty())
        return resultado;
    for (const QString& nombre : std::as_const(buscados)) {
        if (enUso.contains(nombre))
            continue;
        const QFileInfo fichero(QDir(carpeta).filePath(nombre));
        // A link in the folder that leads out of it is not followed.
        if (!fichero.isFile() || fichero.isSymLink() || fichero.canonicalPath() != carpeta)
            continue;
        QFile f(fichero.filePath());
        if (f.remove())
            resultado.fotosBorradas << fichero.filePath();
        else
            resultado.fotosNoBorradas << fichero.filePath() + QStringLiteral(" (") + f.errorString() + QLatin1Char(')');
    }
    resultado.fotosBorradas.sort();
    resultado.fotosNoBorradas.sort();
    return resultado;
}

} // namespace colektra
