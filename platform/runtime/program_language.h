#pragma once

namespace runtime {

// The language the program speaks to its user (Spanish unless it speaks English), set once
// at start: the buttons of its messages, the database engine's descriptions and the
// system's reasons for a failed file all follow it.
enum class Language { Spanish, English };
void setProgramLanguage(Language language);
Language programLanguage();
inline bool speaksEnglish() { return programLanguage() == Language::English; }

// For a program that speaks English: English also in the texts the system gives for a
// failure (the C library's, which Qt's file errors are made of), whatever the user's
// language; numbers, dates and the character set keep the user's settings. Call it after
// the application object is made, which takes the user's locale.
void speakEnglish();

} // namespace runtime
