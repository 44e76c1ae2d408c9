#include "platform/runtime/program_language.h"

#include <atomic>

namespace runtime {

namespace {
std::atomic<Language> g_language{Language::Spanish};
}

void setProgramLanguage(Language language) { g_language = language; }

Language programLanguage() { return g_language; }

} // namespace runtime
