/*
 * Opens the manual held in the program's resources, registering those resources before the help
 * viewer is asked for the book.
 */
#include "zentrafix/office/manual.h"

#include "zentrafix/office/resources.h"

#include "platform/shell/shell.h"

namespace zentrafix {

QString manualBook() { return QStringLiteral(":/zentrafix/manual"); }

void openManual()
{
    registerResources();
    shell::showHelp(manualBook(), 0);
}

} // namespace zentrafix
