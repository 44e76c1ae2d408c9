/*
 * File helpers for tests: a failed read turns into empty bytes, a write goes through the settings'
 * whole-file writer, and a failed write is recorded in GoogleTest without stopping the test.
 */
#include "platform/testing/files.h"

#include "platform/settings/whole_file.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace testing_support {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (!settings::writeWholeFile(path, bytes, &reason))
        ADD_FAILURE() << "cannot write " << path.toStdString() << ": " << reason.toStdString();
}

unsigned fileMode(const QString& path)
{
    struct stat st;
    // The 07777 mask keeps the setuid, setgid and sticky bits as well as the 0777 permission bits.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

} // namespace testing_support
