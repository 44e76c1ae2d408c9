#pragma once
#include <QString>

namespace zentrafix {

// Qt's own texts (the standard buttons, the font and file dialogs) in the program's
// language: Qt's Spanish translations, installed on the application. Empty when loaded;
// otherwise what could not be loaded (the dialogs then stay in English).
QString loadQtTranslations();

} // namespace zentrafix
