#include "platform/testing/files.h"

#include "platform/settings/whole_file.h"

#include <QFile>
#include <gtest/gtest.h>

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

} // namespace testing_support
