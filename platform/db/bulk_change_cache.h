#pragma once
#include <memory>

namespace db {

class Database;
namespace detail {
class Connection;
}

// For the length of a change that rewrites much of a file in one transaction: the engine may
// keep up to `kibibytes` of pages in memory, so that the changed pages wait there for the
// commit instead of being written out early, each early write costing a sync of the rollback
// journal and a read (and decryption) again when the page is wanted once more. Only memory
// changes: the transaction stays all or nothing. At the end of the scope the former limit
// comes back and the memory above it is given back.
class BulkChangeCache {
public:
    BulkChangeCache(Database& db, int kibibytes);
    ~BulkChangeCache();
    BulkChangeCache(const BulkChangeCache&) = delete;
    BulkChangeCache& operator=(const BulkChangeCache&) = delete;

private:
    std::shared_ptr<detail::Connection> conn_;
    long long former_ = 0;
};

} // namespace db
