#pragma once
#include <QString>

namespace settings {

// The language of the program's messages about its files: Spanish unless the program
// speaks English (set once at start).
enum class Language { Spanish, English };
void setLanguage(Language language);
Language language();

// The system's reason for a failure (an errno value), in the program's language.
QString systemReason(int errorNumber);

} // namespace settings
