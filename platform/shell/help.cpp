/*
 * Maps a help book and a context number to a page file, and binds F1 in a window to that page. A
 * widget carries its context as a dynamic property; the key's handler finds the focused widget's
 * context through helpContextOf and passes it to the shell in force.
 */
#include "platform/shell/help.h"

#include "platform/shell/shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QWidget>

namespace shell {
namespace {

const char* const kContextProperty = "helpContext";

} // namespace

QString helpPage(const QString& book, int context)
{
    if (context < 0)
        return {};
    // Context 0 names the contents page and any other number names its own file: 10 gives
    // "10.html".
    const QString name
        = context == 0 ? QStringLiteral("index.html") : QString::number(context) + QStringLiteral(".html");
    const QString page = QDir(book).filePath(name);
    return QFileInfo(page).isFile() ? page : QString();
}

bool hasHelpBook(const QString& book) { return !book.isEmpty() && QFileInfo(book).isDir(); }

void setHelpContext(QWidget* widget, int context) { widget->setProperty(kContextProperty, context); }

int helpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kContextProperty);
        if (v.isValid())
            return v.toInt();
        // The walk stops at the window, so a dialog never takes its owner's context.
        if (w->isWindow())
            break;
    }
    return 0;
}

void installHelpKey(QWidget* window, const QString& book)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [window, book] {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = window;
        const int context = helpContextOf(focus);
        // Context 0, which a window with no context set gets, opens nothing.
        if (context > 0)
            showHelp(book, context);
    });
}

} // namespace shell
