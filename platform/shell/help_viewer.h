#pragma once
#include <QWidget>

class QTextBrowser;

namespace shell {

// The window that shows the pages of one help book; links between pages stay inside it,
// links to web pages and mail addresses go to the desktop.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The book's window, made on first use and again after it was closed.
    static HelpViewer* forBook(const QString& book);

    void showPage(const QString& page);
    QString currentPage() const;

private:
    explicit HelpViewer(const QString& book);

    QTextBrowser* browser_ = nullptr;
};

} // namespace shell
