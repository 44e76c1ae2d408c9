#pragma once
#include <QtGlobal>

namespace testing_support {

// A whole number a long run sets in the environment (SUITE_..._SESSIONS, say); fallback when
// it is not set or not a number.
inline int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

} // namespace testing_support
