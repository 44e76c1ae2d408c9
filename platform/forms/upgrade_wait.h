#pragma once
#include "platform/db/upgrade_progress.h"

#include <memory>

namespace forms {

class WaitWindow;

// While it lives, an open of this thread that brings a file of an older form to the present
// one shows a wait window with `texto` and a bar of its progress; the window goes with the
// scope, or at close(). Nothing is shown when the file needs no change.
class UpgradeWait {
public:
    // `make` builds the program's own wait window, the first time progress is told.
    explicit UpgradeWait(QString texto, std::function<std::unique_ptr<WaitWindow>()> make = {});
    ~UpgradeWait();
    UpgradeWait(const UpgradeWait&) = delete;
    UpgradeWait& operator=(const UpgradeWait&) = delete;

    // The window, once shown.
    WaitWindow* window() const { return window_.get(); }
    void close();

private:
    QString texto_;
    std::function<std::unique_ptr<WaitWindow>()> make_;
    std::unique_ptr<WaitWindow> window_;
    db::UpgradeProgressScope scope_;
};

} // namespace forms
