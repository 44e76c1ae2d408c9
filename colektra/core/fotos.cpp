/*
 * Builds photo paths and deletes photo files that no card names any longer. BorrarFotosSinUso
 * keeps the requested names that are plain file names and resolves the photo folder to its
 * canonical path. It then asks every photo field of Monedas, Billetes and Sellos which of those
 * names are still used, and removes the rest one by one, reporting each success and each failure
 * with its reason. A name with a separator, or "." or "..", is refused, so no name reaches outside
 * the folder.
 */
#include "colektra/core/fotos.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace colektra {

namespace {

// The photo names still given by some card of any collection, among `buscados`. Each photo
// field is asked through its index for those names only.
QSet<QString> fotosEnUso(db::Database& base, const QSet<QString>& buscados)
{
    QSet<QString> enUso;
    if (buscados.isEmpty())
        return enUso;
    db::ValueList valores;
    QStringList marcas;
    // One placeholder and one bound value per name keep the names out of the SQL text; only the
    // fixed field and table names are spliced in.
    for (const QString& nombre : buscados) {
        valores.push_back(db::Value(nombre));
        marcas << QStringLiteral("?");
    }
    const QString lista = marcas.join(QLatin1Char(','));
    struct Tabla {
        const char* nombre;
        QChar tipo;
    };
    for (const Tabla& t :
         {Tabla{"Monedas", QChar(u'M')}, Tabla{"Billetes", QChar(u'B')}, Tabla{"Sellos", QChar(u'S')}}) {
        // Stamps have one Foto field, coins and banknotes an obverse and a reverse, so five
        // queries in all.
        for (const QString& campo : camposFoto(t.tipo)) {
            db::Recordset filas = base.openRecordset(
                QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)").arg(campo, QLatin1String(t.nombre), lista),
                db::RecordsetType::Snapshot, valores);
            // Names compare as the file system does on this system: exactly.
            for (; !filas.eof(); filas.moveNext())
                if (const QString nombre = filas.value(0).toString(); buscados.contains(nombre))
                    enUso.insert(nombre);
        }
    }
    return enUso;
}

QString sinSeparadorFinal(QString carpeta)
{
    // Trailing "/" and "\\" are dropped but a lone one is kept, so the root survives: "fotos//"
    // becomes "fotos".
    while (carpeta.size() > 1 && (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\'))))
        carpeta.chop(1);
    return carpeta;
}

} // namespace

QStringList camposFoto(QChar tipo)
{
    if (tipo == QLatin1Char('S'))
        return {QStringLiteral("Foto")};
    return {QStringLiteral("FotoAnverso"), QStringLiteral("FotoReverso")};
}

bool esNombreFoto(const QString& nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..")
        && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\'));
}

QString rutaFoto(const QString& carpeta, const QString& nombre)
{
    const QString base = sinSeparadorFinal(carpeta);
    if (base.isEmpty() || !esNombreFoto(nombre))
        return QString();
    // The root already ends in "/": "/" and "a.jpg" give "/a.jpg", not "//a.jpg".
    if (base == QLatin1String("/"))
        return base + nombre;
    return base + QLatin1Char('/') + nombre;
}

QString carpetaFotosReal(const QString& carpeta)
{
    const QString base = sinSeparadorFinal(carpeta);
    // canonicalFilePath resolves links and ".." and is empty for a folder that does not exist, and
    // that stops any deletion.
    return base.isEmpty() ? QString() : QFileInfo(base).canonicalFilePath();
}

FotosBorradas BorrarFotosSinUso(db::Database& base, const QStringList& nombres, const QString& carpeta)
{
    FotosBorradas resultado;
    QSet<QString> buscados;
    for (const QString& nombre : nombres)
        if (esNombreFoto(nombre))
            buscados.insert(nombre);
    const QString real = carpetaFotosReal(carpeta);
    // Nothing to ask when no valid name remains or the folder cannot be resolved.
    if (buscados.isEmpty() || real.isEmpty())
        return resultado;
    const QSet<QString> enUso = fotosEnUso(base, buscados);
    for (const QString& nombre : std::as_const(buscados)) {
        if (enUso.contains(nombre))
            continue;
        // The path is built on the canonical folder, so a plain file inside it has a canonicalPath
        // equal to real.
        const QFileInfo fichero(QDir(real).filePath(nombre));
        // A link in the folder that leads out of it is not followed.
        if (!fichero.isFile() || fichero.isSymLink() || fichero.canonicalPath() != real)
            continue;
        QFile f(fichero.filePath());
        // A failed removal does not stop the rest; its path is reported with the system's reason.
        if (f.remove())
            resultado.borradas << fichero.filePath();
        else
            resultado.noBorradas << fichero.filePath() + QStringLiteral(" (") + f.errorString() + QLatin1Char(')');
    }
    // Sorting makes the report independent of QSet's iteration order.
    resultado.borradas.sort();
    resultado.noBorradas.sort();
    return resultado;
}

} // namespace colektra
