/*
 * Keeps the program's language in an atomic that any thread may read. speakEnglish also sets
 * LC_MESSAGES to the C locale, whose system messages are English, and leaves the other locale
 * categories as they are.
 */
#include "platform/runtime/program_language.h"

#include <atomic>
#include <clocale>

namespace runtime {

namespace {
std::atomic<Language> g_language{Language::Spanish};
}

void setProgramLanguage(Language language) { g_language = language; }

Language programLanguage() { return g_language; }

void speakEnglish()
{
    setProgramLanguage(Language::English);
    std::setlocale(LC_MESSAGES, "C");
}

} // namespace runtime
