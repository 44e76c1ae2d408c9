#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace db {

class Database;
struct IndexDef;

// Told while a file of an older form is brought to the present one as it opens (its indexes
// made again, which takes seconds on a big file): first with 0, then with the percentage done
// after each step and, during a long step, about every tenth of a second, last with 100.
// Nothing is told when the file needs no change.
using UpgradeProgress = std::function<void(int percent)>;

// Tells `progress` of the upgrades the opens of this thread make while the scope lives.
class UpgradeProgressScope {
public:
    explicit UpgradeProgressScope(UpgradeProgress progress);
    ~UpgradeProgressScope();
    UpgradeProgressScope(const UpgradeProgressScope&) = delete;
    UpgradeProgressScope& operator=(const UpgradeProgressScope&) = delete;

private:
    UpgradeProgress progress_;
    const UpgradeProgress* previous_;
};

// Whether a scope of this thread listens.
bool upgradeWatched();
// Tells the listening scope of this thread, if any; a repeated figure within a tenth of a
// second of the last one told is left out.
void reportUpgrade(int percent);

// Makes the indexes a file of an older form lacks, each on its table, telling the progress.
void createIndexesTellingProgress(Database& database, const QList<std::pair<QString, IndexDef>>& indexes);

} // namespace db
