#include "platform/forms/data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace forms {

QString dataFolder(const QString& program)
{
    const QByteArray variable = program.toUpper().toUtf8() + "_HOME";
    QString folder = qEnvironmentVariable(variable.constData());
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(program.toLower());
    if (!QDir().mkpath(folder))
        return {};
    return QDir(folder).absolutePath();
}

QString dataFile(const QString& program, const QString& name) { return findFileNoCase(dataFolder(program), name); }

QString findFileNoCase(const QString& folder, const QString& name)
{
    QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const auto entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

} // namespace forms
