/*
 * Keeps one procedure per command in an array indexed by the enum's value. A command can run
 * exactly while a procedure is bound to it, and running an unbound command does nothing.
 */
#include "zentrafix/core/commands.h"

#include <QWidget>

namespace zentrafix {

bool BoundCommands::canRun(Command command) const { return bool(procedures_[size_t(command)]); }

void BoundCommands::run(Command command)
{
    if (const auto& procedure = procedures_[size_t(command)])
        procedure();
}

void BoundCommands::bind(Command command, std::function<void()> procedure)
{
    procedures_[size_t(command)] = std::move(procedure);
}

// dynamic_cast gives nullptr when the window does not implement the interface.
CommandTarget* commandTarget(QWidget* window) { return dynamic_cast<CommandTarget*>(window); }

ChildWindow* childWindow(QWidget* window) { return dynamic_cast<ChildWindow*>(window); }

} // namespace zentrafix
