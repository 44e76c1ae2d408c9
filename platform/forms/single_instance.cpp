#include "platform/forms/single_instance.h"

#include "platform/forms/data_folder.h"

#include <QDir>
#include <QLockFile>

namespace forms {

SingleInstance::SingleInstance(const QString& program)
    : lock_(std::make_unique<QLockFile>(QDir(dataFolder(program)).filePath(QStringLiteral(".") + program.toLower() + QStringLiteral(".lock"))))
{
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isFirst() const { return first_; }

} // namespace forms
