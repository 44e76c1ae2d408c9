#pragma once
#include "platform/shell/shell.h"

namespace shell {

// The real desktop: QDesktopServices for addresses, QProcess for programs, and a help
// window of our own for the HTML pages of a help book.
class DesktopShell : public Shell {
public:
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                       WindowState state) override;
    bool showHelp(const QString& book, int context) override;
};

} // namespace shell
