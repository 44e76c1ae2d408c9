/*
 * Gives the program folder and splits paths at the last "/" or ".".
 */
#include "colektra/core/rutas.h"

#include "platform/forms/data_folder.h"

namespace colektra {

QString RutaPrograma()
{
    const QString carpeta = forms::dataFolder(QStringLiteral("colektra"));
    // The end test looks past trailing blanks, but the folder is returned untrimmed; "/a/b"
    // becomes "/a/b/".
    return carpeta.trimmed().endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

QString NombreFichero(const QString& ruta)
{
    const qsizetype i = ruta.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? ruta : ruta.mid(i + 1);
}

QString CarpetaFichero(const QString& ruta)
{
    const qsizetype i = ruta.lastIndexOf(QLatin1Char('/'));
    // Example: "/a/b.jpg" gives the folder "/a/", the name "b.jpg" and the extension "jpg".
    return i < 0 ? ruta : ruta.left(i + 1);
}

QString ExtensionFichero(const QString& ruta)
{
    const qsizetype i = ruta.lastIndexOf(QLatin1Char('.'));
    return i < 0 ? ruta : ruta.mid(i + 1);
}

} // namespace colektra
