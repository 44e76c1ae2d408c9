/*
 * A frameless, modal splash dialog. It shows the Program picture, the name in three offset
 * coloured copies forming a shadow, and a version line, all placed in twips through the forms
 * helpers. It centres itself on the primary screen's available area and starts a one-second timer.
 * On the third tick the timer is stopped and the dialog accepts itself, ending exec after about
 * three seconds.
 */
#include "zentrafix/frame/presentacion.h"

#include "zentrafix/frame/pictures.h"

#include "platform/forms/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace zentrafix {

namespace {

// Builds one copy of the name in 36 pt bold Arial. Its colour goes through the palette's
// WindowText role, and it is placed as a 5400×1080 twip box at the given corner.
QLabel* title(QWidget* parent, const QColor& colour, int leftTwips, int topTwips)
{
    auto* l = new QLabel(QStringLiteral("Zentrafix"), parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(36);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setGeometry(forms::twipsRect(leftTwips, topTwips, 5400, 1080));
    return l;
}

} // namespace

presentacion::presentacion(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("presentacion"));
    setModal(true);
    // Fixed size, so the twip-placed labels keep their layout.
    setFixedSize(forms::twipsToPixels(7380, 4620));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0x80)); // &H0080C0FF
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setPixmap(picture(Picture::Program, forms::twipsToPixels(2160)));
    Image1->setGeometry(forms::twipsRect(360, 1080, 2160, 2160));

    // Back to front, each copy 30 twips right of and below the one behind it.
    Label3 = title(this, QColor(0xC0, 0xC0, 0xC0), 2760, 1320);
    // Created after Label3 and before Label1. Later siblings paint on top, so creation order sets
    // the depth of the shadow.
    Label2 = title(this, QColor(0x40, 0x40, 0x40), 2790, 1350);
    Label1 = title(this, QColor(0xFF, 0x00, 0x00), 2820, 1380);

    Label4 = new QLabel(QStringLiteral("Versión 2000.9912"), this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    Label4->setFont(f);
    Label4->setGeometry(forms::twipsRect(3240, 2760, 3600, 375));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Moves the dialog's centre onto the screen's centre. With no primary screen, the dialog
        // stays where the window system puts it.
        move(r.center() - rect().center());
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &presentacion::Timer1_Timer);
    // The counter is reset before start, so each dialog counts its own three ticks.
    contador_ = 0;
    Timer1->start();
}

// Counts ticks and, at exactly 3, stops the timer and accepts, which ends a running exec with
// Accepted.
void presentacion::Timer1_Timer()
{
    ++contador_;
    if (contador_ == 3) {
        Timer1->stop();
        accept();
    }
}

} // namespace zentrafix
