/*
 * Ties a db::UpgradeProgressScope to a wait window. The scope's callback builds and shows the
 * window on the first progress report, then moves its bar on each report after.
 */
#include "platform/forms/upgrade_wait.h"
#include "platform/forms/wait_window.h"

namespace forms {

UpgradeWait::UpgradeWait(QString texto, std::function<std::unique_ptr<WaitWindow>()> make)
    : texto_(std::move(texto)), make_(std::move(make)), scope_([this](int percent) {
          if (!window_) {
              window_ = make_ ? make_() : std::make_unique<WaitWindow>();
              window_->mostrar(texto_);
          }
          window_->avance(percent);
      })
{}

UpgradeWait::~UpgradeWait() = default;

void UpgradeWait::close() { window_.reset(); }

} // namespace forms
