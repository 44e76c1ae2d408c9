/*
 * Opens the manual from the program's Qt resources, registering them first, in the shell help
 * viewer.
 */
#include "zentrafix/frame/manual.h"

#include "zentrafix/frame/resources.h"

#include "platform/shell/shell.h"

namespace zentrafix {

QString manualBook() { return QStringLiteral(":/zentrafix/manual"); }

void openManual()
{
    registerResources();
    shell::showHelp(manualBook(), 0);
}

} // namespace zentrafix
