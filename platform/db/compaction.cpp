// Compaction and change of key: the data goes into a new file beside the original, which
// is checked and then takes the original's place in one rename.
#include "platform/db/condition_sql.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/file_lock.h"
#include "platform/settings/work_files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <utility>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using detail::Connection;
using detail::Query;

namespace {

bool syncPath(const QString& path, bool directory)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool hasCounters(Connection& c, const QString& schema)
{
    Query q(c, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = 'sqlite_sequence'").arg(schema));
    return q.step();
}

// Each table's rows, and the row counters (sqlite_sequence), which the copy must keep.
std::vector<std::pair<QString, qint64>> rowCounts(Connection& c)
{
    std::vector<std::pair<QString, qint64>> counts;
    for (const QString& t : c.tableNames()) {
        Query q(c, QStringLiteral("SELECT count(*) FROM %1").arg(detail::quoteIdentifier(t)));
        q.step();
        counts.emplace_back(t, q.int64(0));
    }
    if (hasCounters(c, QStringLiteral("main"))) {
        Query q(c, QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name"));
        while (q.step())
            counts.emplace_back(QStringLiteral("sqlite_sequence ") + q.value(0, FieldType::Text).toString(),
                                q.int64(1));
    }
    return counts;
}

using settings::kCopyEnding;
const QStringList kCopyCompanions = {settings::kJournal};

void rewrite(const QString& path, const QString& key, const std::optional<QString>& newKey)
{
    Connection source;
    source.open(path, true, key.toUtf8());
    const QByteArray targetKey = (newKey ? *newKey : (source.encrypted() ? key : QString())).toUtf8();
    settings::removeStoppedWork(path, kCopyEnding, kCopyCompanions);
    // The connection may not create files: the copy starts as an empty file, with the
    // original's mode (an owner-only database stays owner-only). It is held until it is in
    // place, so that another compaction leaves it alone. Closing it before the engine
    // lets go of the copy would drop the engine's locks on it.
    QString temp;
    int held = settings::createWorkFile(path, kCopyEnding, 0600, &temp, kCopyCompanions);
    if (held < 0) {
        if (errno == ENOSPC || errno == EDQUOT)
            raise(DiskFull);
        raise(ReadOnly, temp);
    }
    bool attached = false;
    try {
        struct stat original;
        const mode_t mode
            = ::stat(QFile::encodeName(path).constData(), &original) == 0 ? original.st_mode & 07777 : 0600;
        if (::fchmod(held, mode) != 0)
            raise(ReadOnly, temp);
        source.execute(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"),
                       {Value(temp), Value(QString::fromUtf8(targetKey))});
        attached = true;
        // The export copies the row counters only into a copy that has their table, which
        // only a table declared AUTOINCREMENT would make.
        if (hasCounters(source, QStringLiteral("main"))) {
            source.execute(
                QStringLiteral("CREATE TABLE compacted.\"autonumber$seed\" (n INTEGER PRIMARY KEY AUTOINCREMENT)"));
            source.execute(QStringLiteral("DROP TABLE compacted.\"autonumber$seed\""));
        }
        {
            Query q(source, QStringLiteral("SELECT sqlcipher_export('compacted')"));
            while (q.step()) {
            }
        }
        qint64 userVersion = 0;
        {
            Query q(source, QStringLiteral("PRAGMA main.user_version"));
            if (q.step())
                userVersion = q.int64(0);
        }
        source.execute(QStringLiteral("PRAGMA compacted.user_version = %1").arg(userVersion));
        source.execute(QStringLiteral("DETACH DATABASE compacted"));
        attached = false;

        // The copy must read back whole, under its key, with every row.
        {
            Connection copy;
            copy.open(temp, true, targetKey);
            {
                Query q(copy, QStringLiteral("PRAGMA integrity_check"));
                if (!q.step() || q.value(0, FieldType::Text).toString() != QLatin1String("ok"))
                    raise(CompactionFailed,
                          inProgramLanguage("la copia no supera la comprobación", "the copy fails its check"));
            }
            if (rowCounts(copy) != rowCounts(source))
                raise(CompactionFailed, inProgramLanguage("la copia no tiene todas las filas", "the copy lacks rows"));
        }
        if (!syncPath(temp, false))
            raise(DiskOrNetworkError, temp);
        // Nobody may open the old file between closing it and replacing it.
        std::unique_ptr<detail::FileLock> hold = source.closeKeepingLock();
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
            raise(DiskOrNetworkError,
                  inProgramLanguage("no se pudo reemplazar '%1'", "'%1' could not be replaced").arg(path));
        ::close(std::exchange(held, -1));
        syncPath(QFileInfo(path).absolutePath(), true);
    } catch (...) {
        if (attached && source.isOpen()) {
            try {
                source.execute(QStringLiteral("DETACH DATABASE compacted"));
            } catch (...) {
                // The first failure is the one reported; closing the source below detaches too.
            }
        }
        source.close();
        // The journal first: once the copy is gone, its name may be another compaction's.
        QFile::remove(temp + kCopyCompanions.front());
        QFile::remove(temp);
        if (held >= 0)
            ::close(held);
        throw;
    }
}

} // namespace

void Database::compact(const QString& path, const QString& key) { rewrite(path, key, std::nullopt); }

void Database::changeKey(const QString& path, const QString& oldKey, const QString& newKey)
{
    rewrite(path, oldKey, newKey);
}

int Database::removeStoppedCompactions(const QString& path)
{
    return settings::removeStoppedWork(path, kCopyEnding, kCopyCompanions);
}

} // namespace db
