#pragma once
#include <QPointer>
#include <QWidget>

class QTextBrowser;
class QWindow;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HelpViewer(const QString& book);
    void followModalWindow();
    void setTransientParent(QWindow* owner);

    QTextBrowser* browser_ = nullptr;
    QPointer<QWidget> followed_; // the modal window the help was asked for from
};

} // namespace shell
