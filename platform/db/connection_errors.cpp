#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/schema_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace db::detail {

namespace {

QString fieldOfConstraint(const QString& message)
{
    // "NOT NULL constraint failed: T.F" / "UNIQUE constraint failed: T.A, T.B"
    const int colon = message.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QString();
    QStringList fields;
    for (QString part : message.mid(colon + 1).split(QLatin1Char(','))) {
        part = part.trimmed();
        const int dot = part.indexOf(QLatin1Char('.'));
        fields << (dot >= 0 ? part.mid(dot + 1) : part);
    }
    return fields.join(QStringLiteral(", "));
}

// "UNIQUE constraint failed: index 'T$I'", SQLite's words for an index with a key part: the
// index's fields, as for an index on bare columns.
QString fieldsOfIndexConstraint(sqlite3* db, const QString& message)
{
    static const QRegularExpression named(QStringLiteral(": index '((?:[^']|'')*)'$"));
    const QRegularExpressionMatch m = named.match(message);
    if (!m.hasMatch())
        return fieldOfConstraint(message);
    const QByteArray name = m.captured(1).replace(QLatin1String("''"), QLatin1String("'")).toUtf8();
    QStringList fields;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", -1, &q, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(q, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        if (sqlite3_step(q) == SQLITE_ROW) {
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
            for (const IndexTerm& t : indexTerms(sql))
                fields << t.field;
        }
    }
    sqlite3_finalize(q);
    return fields.isEmpty() || fields.contains(QString()) ? QString::fromUtf8(name) : fields.join(QStringLiteral(", "));
}

QString afterPrefix(const QString& message, const QString& prefix) { return message.mid(prefix.size()).trimmed(); }

// The engine cannot open a file it needs: the database, or a journal beside it. Its own
// reason is lost by then (it tries the file again for reading), so a file that is there is
// told by what keeps a file from being made in its folder.
[[noreturn]] void raiseCannotOpen(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        raise(FileNotFound, path);
    raiseIfFolderReadOnly(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct statvfs room {};
    if (::statvfs(folder.constData(), &room) == 0 && (room.f_bavail == 0 || (room.f_files > 0 && room.f_favail == 0)))
        raise(DiskFull);
    raise(DiskOrNetworkError, QDir::toNativeSeparators(path));
}

} // namespace

void Connection::fail(int rc, Context context, const QString& what) const
{
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xFF;
    // A statement that runs others (the compaction's export) passes their failure on as a
    // plain error with the inner message.
    const bool nested = primary == SQLITE_ERROR;
    if (primary == SQLITE_FULL || (nested && message == QLatin1String(sqlite3_errstr(SQLITE_FULL))))
        raise(DiskFull);
    if (primary == SQLITE_IOERR || (nested && message == QLatin1String(sqlite3_errstr(SQLITE_IOERR)))) {
        // The engine says "full" for ENOSPC alone: a quota, or a file grown to the size
        // allowed, is an I/O error to it.
        const int system = db_ ? sqlite3_system_errno(db_) : 0;
        if (system == ENOSPC || system == EDQUOT || system == EFBIG)
            raise(DiskFull);
        raise(DiskOrNetworkError, message);
    }
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        raise(DuplicateValue, db_ ? fieldsOfIndexConstraint(db_, message) : fieldOfConstraint(message));
    case SQLITE_CONSTRAINT_NOTNULL: raise(RequiredFieldNull, fieldOfConstraint(message));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        raise(context == Context::Delete ? RelatedRecordsExist : RelatedRecordRequired, what);
    case SQLITE_CONSTRAINT_CHECK: raise(ValidationRule, what);
    default: break;
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raise(RecordLocked);
    case SQLITE_CORRUPT: raise(DatabaseDamaged, QFileInfo(path_).fileName());
    case SQLITE_NOTADB: raise(UnrecognizedFormat, QFileInfo(path_).fileName());
    case SQLITE_READONLY: raise(ReadOnly, QFileInfo(path_).fileName());
    case SQLITE_CANTOPEN: raiseCannotOpen(what.isEmpty() ? path_ : what);
    case SQLITE_NOMEM: raise(OutOfMemory);
    case SQLITE_MISMATCH: raise(TypeMismatch, what);
    case SQLITE_CONSTRAINT: raise(ValidationRule, message);
    case SQLITE_ERROR: {
        if (message.startsWith(QLatin1String("no such table:")))
            raise(TableNotFound, afterPrefix(message, QStringLiteral("no such table:")));
        if (message.startsWith(QLatin1String("no such column:")))
            raise(UnknownField, afterPrefix(message, QStringLiteral("no such column:")));
        if (message.startsWith(QLatin1String("table ")) && message.endsWith(QLatin1String("already exists")))
            raise(TableExists, message.mid(6, message.size() - 6 - 15).trimmed());
        if (message.startsWith(QLatin1String("duplicate column name:")))
            raise(FieldExists, afterPrefix(message, QStringLiteral("duplicate column name:")));
        raise(SyntaxError, message);
    }
    default: break;
    }
    throw Error(EngineError, errorText(EngineError, message));
}

} // namespace db::detail
