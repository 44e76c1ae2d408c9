/*
 * Builds a frameless tool window that stays on top of other windows, made of a raised panel
 * holding a large bold text and a progress bar. mostrar sets the text, centres the window and
 * shows it. avance moves the bar, revealing it the first time and centring again because the
 * window grows. Both end in pintar, which paints at once and processes events without user input,
 * so the window is drawn while the caller's long work holds the thread.
 */
#include "platform/forms/wait_window.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace forms {

WaitWindow::WaitWindow(const QString& texto)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Raised);
    Frame1->setLineWidth(2);
    Texto = new QLabel(texto, Frame1);
    QFont letra = Texto->font();
    // The text is 1.4 times the default point size and bold; its minimum width of 420 sets the
    // window's narrowest size.
    letra.setPointSizeF(letra.pointSizeF() * 1.4);
    letra.setBold(true);
    Texto->setFont(letra);
    Texto->setAlignment(Qt::AlignCenter);
    Texto->setMinimumWidth(420);
    Barra = new QProgressBar(Frame1);
    Barra->setRange(0, 100);
    // The bar stays hidden until the first avance call.
    Barra->hide();
    auto* dentro = new QVBoxLayout(Frame1);
    dentro->setContentsMargins(30, 26, 30, 26);
    dentro->setSpacing(18);
    dentro->addWidget(Texto);
    dentro->addWidget(Barra);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(Frame1);
}

void WaitWindow::mostrar(const QString& texto)
{
    Texto->setText(texto);
    centrar();
    show();
    raise();
    pintar();
}

void WaitWindow::avance(int percent)
{
    Barra->setValue(percent);
    if (Barra->isHidden()) {
        Barra->show();
        centrar();
    }
    pintar();
}

void WaitWindow::centrar()
{
    adjustSize();
    // A window that has no screen yet falls back to the primary screen. When neither exists, the
    // window keeps its place.
    if (QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        const QSize marco = frameGeometry().size();
        move(area.x() + (area.width() - marco.width()) / 2, area.y() + (area.height() - marco.height()) / 2);
    }
}

void WaitWindow::pintar()
{
    repaint();
    // User input is excluded so that clicks and keys are not handled while the work is still under
    // way.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace forms
