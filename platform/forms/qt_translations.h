#pragma once
#include <QString>

namespace forms {

// Qt's own texts (the standard buttons, the font and file dialogs) in the program's
// language: Qt's Spanish translations, installed on the application. Empty when loaded;
// otherwise what could not be loaded (the dialogs then stay in English).
QString loadQtTranslations();

// The same at a program's start: what could not be loaded goes to the program's log.
void useQtTranslations();

} // namespace forms
