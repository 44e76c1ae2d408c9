#pragma once

namespace runtime {

// The language the program speaks to its user (Spanish unless it speaks English), set once
// at start: the buttons of its messages, the database engine's descriptions and the
// system's reasons for a failed file all follow it.
enum class Language { Spanish, English };
void setProgramLanguage(Language language);
Language programLanguage();
inline bool speaksEnglish() { return programLanguage() == Language::English; }

} // namespace runtime
