#pragma once
#include <QString>

class QWidget;

namespace shell {

// A help book is a folder of HTML pages, on disk or in the program's resources (":/..."):
// "<context>.html" is the topic of a context number and "index.html" the contents (context 0).

// The page of a context number, or empty when the book has none.
QString helpPage(const QString& book, int context);

// True when the book's folder is there.
bool hasHelpBook(const QString& book);

// The context number that F1 opens while a widget (or one inside it) has the focus.
void setHelpContext(QWidget* widget, int context);
// The context of the widget or of its nearest parent that has one; 0 when none has.
int helpContextOf(const QWidget* widget);

// F1 in the window opens the book at the context of the focused widget (or of the window).
void installHelpKey(QWidget* window, const QString& book);

} // namespace shell
