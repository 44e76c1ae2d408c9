/*
 * Implements the Help menu procedures over the help book set in Program::helpFile. Each procedure
 * hands run a wrapper that asks the shell to open the book at a context number. run first checks
 * that a book is set, and if not it shows the procedure's no-help message titled with the active
 * window's caption. When the wrapper fails, it reports the context and the book.
 */
#include "teachers/core/help.h"

#include "platform/forms/messages.h"
#include "platform/shell/shell.h"
#include "teachers/core/program.h"

#include <QApplication>
#include <QWidget>

namespace teachers {
namespace {

QString activeCaption()
{
    const QWidget* active = QApplication::activeWindow();
    // With no active window, the product name is used as the title.
    return active ? active->windowTitle() : QString::fromLatin1(kProductName);
}

void run(bool (*wrapper)(int, int), int context, const QString& noHelp)
{
    if (HelpFilePath(1).isEmpty()) {
        forms::MsgBox(noHelp, forms::vbInformation, activeCaption());
        return;
    }
    // The wrapper gets 1 and the context; the lambdas of HelpSearch and HelpContents ignore both.
    if (!wrapper(1, context))
        forms::MsgBox(QStringLiteral("The help page %1 cannot be found in %2.").arg(context).arg(HelpFilePath(1)),
                      forms::vbOKOnly);
}

} // namespace

QString HelpFilePath(int) { return Program::instance().helpFile(); }

bool ShowHelpContext(int, int context) { return shell::showHelp(HelpFilePath(1), context); }

bool ShowHelpPartialKey(int) { return shell::showHelp(HelpFilePath(1), kHelpKeywords); }

// Context 0 opens the book's contents page.
bool ShowHelpFinder(int) { return shell::showHelp(HelpFilePath(1), 0); }

void HelpSearch()
{
    run([](int, int) { return ShowHelpPartialKey(1); }, kHelpKeywords,
        QStringLiteral("Unable to display Search for Help On... There is no Help associated with this project."));
}

void HelpContents()
{
    run([](int, int) { return ShowHelpFinder(1); }, 0,
        QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."));
}

void HelpContextual(int context)
{
    run(ShowHelpContext, context,
        QStringLiteral("Unable to display Contextual Help. There is no Help associated with this project."));
}

} // namespace teachers
