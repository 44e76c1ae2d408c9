#pragma once
#include <memory>
#include <optional>

namespace forms {
class SingleInstance;
}

namespace teachers {

// What must hold before the program shows anything: it is the only running copy, its data
// folder can be made and written, and Teacher.mdb is there (made on the first start).
// Nothing when the program goes on, holding the copy's lock in *instance; otherwise the
// exit code, after telling the user why (a second copy ends at once, silently).
std::optional<int> checkStart(std::unique_ptr<forms::SingleInstance>* instance);

} // namespace teachers
