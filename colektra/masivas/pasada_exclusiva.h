#pragma once
#include <functional>

namespace colektra {

// Runs a bulk change with BaseDatos reopened for exclusive use, and reopens it shared at
// the end. When the exclusive open fails it shows message 16 and runs nothing. When the
// shared reopen fails, at the start or at the end, the user is told with the error's
// number and the program ends, as it cannot go on without its database. True when the
// pass ran.
bool pasadaExclusiva(const std::function<void()>& pasada);

} // namespace colektra
