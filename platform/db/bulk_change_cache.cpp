#include "platform/db/bulk_change_cache.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QtGlobal>

namespace db {

BulkChangeCache::BulkChangeCache(Database& db, int kibibytes) : conn_(db.connection())
{
    former_ = db.scalar(QStringLiteral("PRAGMA cache_size")).toInt64();
    // A negative size is a number of kibibytes, a positive one a number of pages.
    db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(-qint64(kibibytes)));
}

BulkChangeCache::~BulkChangeCache()
{
    if (!conn_ || !conn_->isOpen())
        return;
    try {
        conn_->execute(QStringLiteral("PRAGMA cache_size = %1").arg(former_));
    } catch (const Error& e) {
        // Only memory is at stake: the connection keeps the larger cache until it closes.
        qWarning("The page cache keeps its larger size: %s", qPrintable(e.description()));
    }
}

} // namespace db
