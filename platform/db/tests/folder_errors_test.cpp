// A write needs a journal beside the database: where the folder cannot take one more file,
// the error says why, not that the database is missing.
#include "db_fixture.h"
#include "platform/runtime/program_language.h"
#include "platform/testing/child_process.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the first write to the clients table through a fresh connection to path says, in the
// program's language.
QByteArray firstWrite(const QString& path)
{
    try {
        db::Database db = db::Database::open(path);
        db.execute(QStringLiteral("INSERT INTO CLIENTES (CLIENTE) VALUES ('NUEVO')"));
    } catch (const db::Error& e) {
        return e.message().toUtf8();
    }
    return "written";
}

bool writeProcFile(const char* name, const QByteArray& text)
{
    const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// In a forked child: a mount namespace of its own (in a user namespace of its own, so that no
// privilege is needed) where `folder` is a file system with room for `inodes` files and
// folders, its own root folder included.
QByteArray mountFewInodes(const QString& folder, int inodes)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return "no namespace: " + QByteArray(std::strerror(errno));
    if (!writeProcFile("/proc/self/setgroups", "deny")
        || !writeProcFile("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
        || !writeProcFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1"))
        return "no namespace: ids not mapped";
    const QByteArray options = "size=1m,nr_inodes=" + QByteArray::number(inodes);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return "no namespace: " + QByteArray(std::strerror(errno));
    return {};
}

// In a forked child: a database made in folder, every inode left there taken by empty
// files, and then what the first write says.
QByteArray firstWriteWithNoFreeInode(const QString& folder)
{
    const QByteArray mounted = mountFewInodes(folder, 16);
    if (!mounted.isEmpty())
        return mounted;
    const QString path = QDir(folder).filePath(QStringLiteral("DATOS.MDB"));
    try {
        db::Database db = db::Database::create(path);
        db.execute(QStringLiteral("CREATE TABLE CLIENTES (CLIENTE TEXT)"));
    } catch (const db::Error& e) {
        return "not made: " + e.message().toUtf8();
    }
    for (int i = 0;; ++i) {
        const QByteArray name = QFile::encodeName(folder) + "/f" + QByteArray::number(i);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno == ENOSPC ? firstWrite(path) : "filling: " + QByteArray(std::strerror(errno));
        ::close(fd);
    }
}

} // namespace

// A folder its user cannot write (root too: the child drops its privileges).
TEST_F(DbTest, AWriteInAFolderThatCannotBeWrittenSaysSo)
{
    createClients().close();
    const QString path = file(QStringLiteral("DATOS.MDB"));
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const testing_support::ChildLimits unprivileged{std::nullopt, true};
    const auto told
        = [&] { return testing_support::runInChild([&] { return firstWrite(path); }, unprivileged).report; };
    const QByteArray spanish = told();
    runtime::setProgramLanguage(runtime::Language::English);
    const QByteArray english = told();
    runtime::setProgramLanguage(runtime::Language::Spanish);
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);

    const QString shown = QDir::toNativeSeparators(dir.path());
    EXPECT_EQ(spanish.toStdString(),
              QString::fromUtf8("Error:3027 No se puede actualizar. La base de datos o el objeto es de sólo lectura "
                                "(no se puede escribir en la carpeta '%1').")
                  .arg(shown)
                  .toStdString());
    EXPECT_EQ(english.toStdString(),
              QStringLiteral("Error:3027 Cannot update. Database or object is read-only (the folder '%1' cannot be "
                             "written).")
                  .arg(shown)
                  .toStdString());
    EXPECT_EQ(firstWrite(path), "written"); // nothing of the refused write stayed behind
}

// A disk with room left but no free inode.
TEST_F(DbTest, AWriteOnADiskWithNoFreeInodeSaysTheDiskIsFull)
{
    const QString folder = file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray told = testing_support::runInChild([&] { return firstWriteWithNoFreeInode(folder); }, {}).report;
    if (told.startsWith("no namespace"))
        GTEST_SKIP() << "a file system of its own cannot be mounted here: " << told.toStdString();
    EXPECT_EQ(told.toStdString(), ("Error:3026 " + db::errorText(db::DiskFull)).toStdString());
}
