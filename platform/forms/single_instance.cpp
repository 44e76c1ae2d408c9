#include "platform/forms/single_instance.h"

#include "platform/forms/data_folder.h"
#include "platform/runtime/program_language.h"
#include "platform/settings/language.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace forms {

SingleInstance::SingleInstance(const QString& program) : folder_(dataFolderLocation(program))
{
    if (dataFolder(program, &reason_).isEmpty()) {
        outcome_ = Outcome::FolderNotMade;
        return;
    }
    // The kernel's lock goes with the process: a copy that ended leaves no stale lock. The
    // file itself stays: removing it would let a copy that opened it a moment before lock
    // the removed file while the next copy locks a new one, and both would run.
    const QString lockPath = QDir(folder_).filePath(QStringLiteral(".") + program.toLower() + QStringLiteral(".lock"));
    fd_ = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        outcome_ = Outcome::FolderNotWritable;
        reason_ = settings::systemReason(errno);
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        outcome_ = errno == EWOULDBLOCK ? Outcome::AlreadyRunning : Outcome::FolderNotWritable;
        reason_ = settings::systemReason(errno);
        ::close(fd_);
        fd_ = -1;
    }
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString SingleInstance::folderProblem() const
{
    const bool spanish = !runtime::speaksEnglish();
    const QString folder = QDir::toNativeSeparators(folder_);
    switch (outcome_) {
    case Outcome::FolderNotMade: return folderNotMadeText(folder_, reason_);
    case Outcome::FolderNotWritable:
        return (spanish ? QStringLiteral("No se puede escribir en la carpeta de datos %1: %2.")
                        : QStringLiteral("The data folder %1 cannot be written: %2."))
            .arg(folder, reason_);
    case Outcome::First:
    case Outcome::AlreadyRunning: break;
    }
    return {};
}

} // namespace forms
