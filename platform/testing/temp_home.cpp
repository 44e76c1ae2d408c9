/*
 * Points the program's upper-cased name plus _HOME variable at a temporary folder that is deleted
 * with the object, and restores the variable when the object is destroyed.
 */
#include "platform/testing/temp_home.h"

#include <QDir>
#include <QTemporaryDir>

namespace testing_support {

TempHome::TempHome(const QString& program)
    : dir_(std::make_unique<QTemporaryDir>()), variable_(program.toUpper().toUtf8() + "_HOME")
{
    // Recording whether the variable was set tells an empty value apart from none, so the
    // destructor puts back exactly the state it found.
    hadPrevious_ = qEnvironmentVariableIsSet(variable_.constData());
    previous_ = qgetenv(variable_.constData());
    qputenv(variable_.constData(), dir_->path().toUtf8());
}

TempHome::~TempHome()
{
    if (hadPrevious_)
        qputenv(variable_.constData(), previous_);
    else
        qunsetenv(variable_.constData());
}

QString TempHome::path() const { return dir_->path(); }

QString TempHome::file(const QString& name) const { return QDir(dir_->path()).filePath(name); }

} // namespace testing_support
