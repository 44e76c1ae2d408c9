/*
 * Builds the fixed-size about box from three labels and an OK button, and makes the address label
 * clickable. An event filter on that label turns a left-button release into lblAbout_Click with
 * the label's index, which opens the web page through the shell.
 */
#include "sentrova/windows/frm_about.h"

#include "platform/shell/shell.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace sentrova {

namespace {
const QString kMail = QStringLiteral("sentrova@example.org");
}

QString frmAbout::webAddress() { return QStringLiteral("https://sentrova.example.org/"); }

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Sentrova About"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);

    auto* description = new QLabel(QStringLiteral("Sentrova 1.0 watches a room through a camera. When something moves, "
                                                  "it records a picture, writes the alarm to its log, sounds an alarm, "
                                                  "calls a phone, and sends the picture by mail and FTP."),
                                   this);
    description->setWordWrap(true);
    auto* addresses = new QLabel(webAddress() + QStringLiteral("\n") + kMail, this);
    addresses->setCursor(Qt::PointingHandCursor);
    addresses->setStyleSheet(QStringLiteral("color: #0645ad;"));
    // Only this label has the filter installed, so it is the only one that reacts to clicks.
    addresses->installEventFilter(this);
    auto* notice = new QLabel(QStringLiteral("Made by the Sentrova developers. Free to use and to pass on."), this);
    notice->setWordWrap(true);
    // These keys are the indexes lblAbout_Click receives; 4 is the only one it acts on.
    lblAbout = {{1, description}, {4, addresses}, {0, notice}};

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    layout->addWidget(description);
    layout->addWidget(addresses);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->addWidget(notice);
    setFixedWidth(340);
    // The width is fixed first, so the word-wrapped labels settle their height before the height
    // is fixed as well.
    setFixedHeight(sizeHint().height());
}

void frmAbout::lblAbout_Click(int index)
{
    // The label shows two addresses; only the web page is opened.
    if (index == 4)
        shell::openUrl(QUrl(webAddress()));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const auto& [index, label] : lblAbout) {
            if (label == watched)
                lblAbout_Click(index);
        }
    }
    // The event is passed on rather than consumed, so the label still receives it.
    return QDialog::eventFilter(watched, event);
}

} // namespace sentrova
