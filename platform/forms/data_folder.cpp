/*
 * Finds, creates and searches a program's data folder. The location comes from an environment
 * variable named after the program plus _HOME, or else a lower-case folder under the generic data
 * location. dataFolder creates it with makeFolder and turns a failing errno into a reason text.
 * dataFile looks a name up in it with any letter case. sweepDataFolder runs
 * settings::removeStoppedWorkIn on that folder in a detached thread and hands back its result
 * through a future.
 */
#include "platform/forms/data_folder.h"

#include "platform/runtime/program_language.h"
#include "platform/settings/language.h"
#include "platform/settings/work_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace forms {
namespace {

// mkdir -p, keeping the system's reason of a failure.
int makeFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    // Starting at 1 skips the leading slash, so the first part is not empty.
    qsizetype from = 1;
    for (;;) {
        const qsizetype slash = absolute.indexOf(QLatin1Char('/'), from);
        const QString part = slash < 0 ? absolute : absolute.left(slash);
        // The data folder itself is the owner's alone; one that exists keeps its own bits.
        const mode_t mode = slash < 0 ? 0700 : 0777;
        // Each prefix is created in turn; EEXIST is not an error, so parents that already exist
        // pass.
        if (::mkdir(QFile::encodeName(part).constData(), mode) != 0 && errno != EEXIST)
            return errno;
        if (slash < 0)
            break;
        from = slash + 1;
    }
    struct stat st;
    // This catches a last part that exists as a file, where mkdir only said EEXIST.
    if (::stat(QFile::encodeName(absolute).constData(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

} // namespace

QString dataFolderLocation(const QString& program)
{
    // For example, program "gestion" reads GESTION_HOME, else uses the folder "gestion" under the
    // generic data location.
    const QByteArray variable = program.toUpper().toUtf8() + "_HOME";
    QString folder = qEnvironmentVariable(variable.constData());
    if (folder.isEmpty())
        folder
            = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(program.toLower());
    // A relative value from the variable is made absolute against the current directory.
    return QDir(folder).absolutePath();
}

QString dataFolder(const QString& program, QString* reason)
{
    const QString folder = dataFolderLocation(program);
    if (const int error = makeFolder(folder)) {
        if (reason)
            *reason = settings::systemReason(error);
        return {};
    }
    return folder;
}

QString folderNotMadeText(const QString& folder, const QString& reason)
{
    return (runtime::speaksEnglish() ? QStringLiteral("The data folder %1 cannot be created: %2.")
                                     : QStringLiteral("No se puede crear la carpeta de datos %1: %2."))
        .arg(QDir::toNativeSeparators(folder), reason);
}

std::future<int> sweepDataFolder(const QString& program)
{
    std::promise<int> removed;
    std::future<int> result = removed.get_future();
    // Detached: the sweep touches nothing but its own copy of the folder's name and the
    // files, so a program may end while it runs.
    std::thread([folder = dataFolderLocation(program), removed = std::move(removed)]() mutable {
        // The future receives the sweep's result when the thread ends.
        removed.set_value(settings::removeStoppedWorkIn(folder));
    }).detach();
    return result;
}

QString dataFile(const QString& program, const QString& name) { return findFileNoCase(dataFolder(program), name); }

QString findFileNoCase(const QString& folder, const QString& name)
{
    // An empty folder, as dataFolder returns on failure, gives an empty path.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    // An exact miss falls back to a case-insensitive search that includes hidden entries and
    // folders.
    const auto entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    // With no match, the path with the given name is returned, where the file could be created.
    return dir.filePath(name);
}

} // namespace forms
