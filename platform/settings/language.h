#pragma once
#include <QString>

namespace settings {

// The system's reason for a failure (an errno value), in the program's language
// (runtime::setProgramLanguage).
QString systemReason(int errorNumber);

} // namespace settings
