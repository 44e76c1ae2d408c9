/*
 * Decides which component libraries may be loaded by comparing their resolved paths with a short
 * list of allowed folders. It also finds libraries by base name, searching those folders in the
 * same order.
 */
#include "platform/automation/library_policy.h"

#include "platform/automation/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace automation {
namespace {

void addFolder(QStringList& folders, const QString& folder)
{
    // canonicalFilePath is empty for a missing folder, which drops it. It also resolves links and
    // "..", so <program>/../lib and the build folder appear once when they are the same folder.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !folders.contains(canonical))
        folders.append(canonical);
}

} // namespace

QStringList allowedLibraryFolders()
{
    QStringList folders;
    // Without an application object the program's folder is unknown, and only the two built-in
    // folders are tried.
    if (QCoreApplication::instance())
        addFolder(folders, QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"));
    addFolder(folders, QStringLiteral(SUITE_BUILD_LIBRARY_DIR));
    addFolder(folders, QStringLiteral(SUITE_INSTALL_LIBRARY_DIR));
    return folders;
}

bool isAllowedLibrary(const QString& path, QString* why)
{
    const QString native = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        if (why)
            *why = QStringLiteral("No existe la biblioteca del componente \"%1\".").arg(native);
        return false;
    }
    const QString canonical = info.canonicalFilePath();
    const QStringList folders = allowedLibraryFolders();
    for (const QString& folder : folders)
        if (canonical.startsWith(folder + QLatin1Char('/')))
            return true;
    if (why)
        *why = QStringLiteral("La biblioteca \"%1\" no está en una carpeta de la instalación (%2); "
                              "por seguridad no se carga.")
                   .arg(native, folders.join(QStringLiteral(", ")));
    return false;
}

void checkAllowedLibrary(const QString& path)
{
    QString why;
    if (!isAllowedLibrary(path, &why))
        throw Error(E_ACCESSDENIED, why);
}

QString findComponentLibrary(const QString& baseName)
{
    const QString fileName = QStringLiteral("lib%1.so").arg(baseName);
    // The first match wins, in the order allowedLibraryFolders lists them: the program's lib
    // folder, then the build folder, then the install folder.
    for (const QString& folder : allowedLibraryFolders()) {
        const QString candidate = QDir(folder).filePath(fileName);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace automation
