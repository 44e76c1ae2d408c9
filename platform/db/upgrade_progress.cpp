/*
 * Keeps, per thread, a pointer to the innermost live scope's callback; each scope saves the
 * previous pointer and restores it when destroyed, so scopes nest. reportUpgrade forwards
 * percentages to that callback and drops a repeated figure that comes within 100 ms.
 */
#include "platform/db/upgrade_progress.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"

#include <QElapsedTimer>

namespace db {

namespace {

thread_local const UpgradeProgress* listening = nullptr;
thread_local int lastTold = -1;
thread_local QElapsedTimer sinceTold;

} // namespace

UpgradeProgressScope::UpgradeProgressScope(UpgradeProgress progress)
    : progress_(std::move(progress)), previous_(listening)
{
    listening = &progress_;
    // A new scope starts with no figure told, so its first figure is never taken for a repeat.
    lastTold = -1;
}

UpgradeProgressScope::~UpgradeProgressScope() { listening = previous_; }

bool upgradeWatched() { return listening && *listening; }

void reportUpgrade(int percent)
{
    if (!upgradeWatched())
        return;
    if (percent == lastTold && sinceTold.isValid() && sinceTold.elapsed() < 100)
        return;
    lastTold = percent;
    sinceTold.start();
    (*listening)(percent);
}

void createIndexesTellingProgress(Database& database, const QList<std::pair<QString, IndexDef>>& indexes)
{
    if (indexes.isEmpty())
        return;
    reportUpgrade(0);
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        database.createIndex(indexes[i].first, indexes[i].second);
        // This is the share done after each index: with three indexes, 33, 66, then 100.
        reportUpgrade(int((i + 1) * 100 / indexes.size()));
    }
}

} // namespace db
