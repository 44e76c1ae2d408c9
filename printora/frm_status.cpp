/*
 * Builds and runs the one progress window of a print: a twips layout widened to fit its longest
 * message, a printer picture, a progress bar, a Cancel button and a five-second timer that
 * processes pending events. Load creates the window only when none exists, and Form_Load then
 * clears the cancel flag and places the window. Unload hides it, stops the timer and deletes it
 * later. The cancel flag lives outside the window, so Cancel and setStopPrint set it and StopPrint
 * reads it even while no window is loaded.
 */
#include "printora/frm_status.h"

#include "platform/forms/twips.h"
#include "printora/printer_icon.h"
#include "printora/progress_picture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace printora {
namespace {

// A guarded pointer that becomes null if the widget is destroyed, so Load then builds a new
// window.
QPointer<frmStatus> g_window;
// Kept outside the window, so a cancel set while nothing is loaded stays until the next Load
// clears it.
bool g_stopPrint = false;

const QString kWritingFile = QStringLiteral("Writing the file, please wait ...");
const QString kSendingToPrinter = QStringLiteral("Sending to the printer, please wait ...");

constexpr int kWidthTwips = 3345;
constexpr int kHeightTwips = 1170;

} // namespace

frmStatus::frmStatus() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Print Status"));

    // The layout is the old one in twips, widened as much as the label needs to show its
    // longest line whole in this system's font.
    lblPageCount = new QLabel(QStringLiteral("Printing page , please wait ..."), this);
    lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    const QRect label = forms::twipsRect(720, 120, 2415, 255);
    int needed = 0;
    // 32767 is the largest page number a qint16 holds, so that page line is the longest of its
    // kind.
    for (const QString& longest :
         {QStringLiteral("Printing page 32767, please wait ..."), kWritingFile, kSendingToPrinter})
        needed = std::max(needed, lblPageCount->fontMetrics().horizontalAdvance(longest) + 2);
    // The layout only widens: when the system font already fits the twips width, extra is 0 and
    // nothing moves.
    const int extra = std::max(0, needed - label.width());
    lblPageCount->setGeometry(label.adjusted(0, 0, extra, 0));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(forms::twipsRect(120, 120, 480, 480));
    Image1->setPixmap(printerIcon());

    picProgress = new ProgressPicture(this);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    picProgress->setGeometry(forms::twipsRect(720, 360, 2535, 255).adjusted(0, 0, extra, 0));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdButton_0"));
    // Moved by half the extra width so the button stays centred under the widened label.
    cancel->setGeometry(forms::twipsRect(1320, 720, 1095, 375).translated(extra / 2, 0));
    cmdButton_[0] = cancel;
    connect(cancel, &QPushButton::clicked, this, [this] { cmdButton_Click(0); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frmStatus::Timer1_Timer);
    Timer1->start();

    setFixedSize(forms::twipsToPixels(kWidthTwips, kHeightTwips) + QSize(extra, 0));
    Form_Load();
}

frmStatus::~frmStatus() = default;

frmStatus& frmStatus::Load()
{
    if (!g_window)
        g_window = new frmStatus;
    return *g_window;
}

void frmStatus::Unload()
{
    if (!g_window)
        return;
    frmStatus* window = g_window;
    // Cleared first so loaded() returns null at once, though the widget itself goes only when
    // deleteLater runs.
    g_window = nullptr;
    window->hide();
    window->Timer1->stop();
    window->deleteLater();
}

frmStatus* frmStatus::loaded() { return g_window; }

bool frmStatus::StopPrint() { return g_stopPrint; }

void frmStatus::setStopPrint(bool stop) { g_stopPrint = stop; }

void frmStatus::Form_Load()
{
    g_stopPrint = false;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centred across and a quarter of the way down; a 1920x1080 screen and a 223x78 window
        // give x 848, y 250.
        move(area.left() + int((area.width() - width()) * 0.5), area.top() + int((area.height() - height()) * 0.25));
    }
}

void frmStatus::ShowForm()
{
    // Set before show, since changing window flags on a shown widget hides it again.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    repaint();
}

void frmStatus::showPage(qint16 number)
{
    lblPageCount->setText(QStringLiteral("Printing page %1, please wait ...").arg(number));
    repaint();
}

void frmStatus::showEnding(bool toFile)
{
    lblPageCount->setText(toFile ? kWritingFile : kSendingToPrinter);
    // From here the document is handed over and cannot be stopped, so Cancel is turned off.
    cmdButton_[0]->setEnabled(false);
    repaint();
}

QPushButton* frmStatus::cmdButton(int index) const
{
    const auto found = cmdButton_.find(index);
    // Null for any index other than 0, the only button made.
    return found == cmdButton_.end() ? nullptr : found->second;
}

void frmStatus::cmdButton_Click(int index)
{
    if (index == 0)
        g_stopPrint = true;
}

void frmStatus::Timer1_Timer() { QCoreApplication::processEvents(); }

void frmStatus::closeEvent(QCloseEvent* event)
{
    // The window goes when the print ends; Cancel is the way to stop it.
    event->ignore();
}

} // namespace printora
