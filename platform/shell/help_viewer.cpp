#include "platform/shell/help_viewer.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

namespace shell {
namespace {

QUrl urlOfPage(const QString& page)
{
    if (page.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + page);
    return QUrl::fromLocalFile(page);
}

} // namespace

HelpViewer* HelpViewer::forBook(const QString& book)
{
    static QHash<QString, QPointer<HelpViewer>> viewers;
    QPointer<HelpViewer>& viewer = viewers[book];
    if (!viewer)
        viewer = new HelpViewer(book);
    return viewer;
}

HelpViewer::HelpViewer(const QString& book) : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpViewer"));
    setProperty("book", book);
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 420);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser_->documentTitle()); });
}

void HelpViewer::showPage(const QString& page)
{
    browser_->setSource(urlOfPage(page));
    setWindowTitle(browser_->documentTitle());
    followModalWindow();
    show();
    raise();
    activateWindow();
}

// A modal window blocks input to every other window and the window manager keeps it above
// them: help asked for from a modal window opens as that window's transient, so it shows
// above it and takes input. Asked for from anywhere else it stands on its own again.
void HelpViewer::followModalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this)
        modal = nullptr;
    if (modal)
        modal = modal->window();
    if (followed_ != modal) {
        if (followed_)
            followed_->removeEventFilter(this);
        followed_ = modal;
        if (modal)
            modal->installEventFilter(this);
    }
    setTransientParent(modal ? modal->windowHandle() : nullptr);
}

void HelpViewer::setTransientParent(QWindow* owner)
{
    winId();
    if (QWindow* own = windowHandle(); own && own->transientParent() != owner)
        own->setTransientParent(owner);
}

// When the modal window closes, the window beneath it takes the screen back and the window
// manager brings it to the front: the help stays in front of it.
bool HelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == followed_ && event->type() == QEvent::Hide) {
        followed_->removeEventFilter(this);
        followed_ = nullptr;
        setTransientParent(nullptr);
        if (isVisible()) {
            QTimer::singleShot(0, this, [this] { raise(); });
            // The window manager raises the window beneath when it makes it active, which
            // may come after that: the help goes above it again then, once, if that comes
            // within two seconds.
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, once](QWindow* focused) {
                if (!focused || focused == windowHandle())
                    return;
                disconnect(*once);
                if (isVisible())
                    raise();
            });
            QTimer::singleShot(2000, this, [once] { disconnect(*once); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString HelpViewer::currentPage() const
{
    const QUrl url = browser_->source();
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
}

} // namespace shell
