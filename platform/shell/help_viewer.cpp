#include "platform/shell/help_viewer.h"

#include <QHash>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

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

HelpViewer::HelpViewer(const QString& book)
    : QWidget(nullptr, Qt::Window)
    , browser_(new QTextBrowser(this))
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
    show();
    raise();
    activateWindow();
}

QString HelpViewer::currentPage() const
{
    const QUrl url = browser_->source();
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
}

} // namespace shell
