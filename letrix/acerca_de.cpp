/*
 * Builds the about box from absolutely placed widgets whose places and sizes are given in twips
 * and turned into pixels by the forms helpers. The constructor lays out a title band, an empty
 * line, two rules with three credit lines between them, a bottom line and the Ok button. It then
 * centres the box on the primary screen through centredOn.
 */
#include "letrix/acerca_de.h"

#include "letrix/identity.h"
#include "platform/forms/twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace letrix {
namespace {

// Box size in twips: the rule widths, the Ok button's place and centredOn all work from these two
// values.
constexpr int kWidth = 4680;
constexpr int kHeight = 2805;

// Callers give only the horizontal alignment; every label is also centred vertically.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(forms::twipsRect(left, top, width, height));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QFrame* rule(QWidget* parent, int top)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    // Each rule is inset 120 twips on both sides, hence the width kWidth - 240.
    f->setGeometry(forms::twipsRect(120, top, kWidth - 240, 30));
    return f;
}

} // namespace

AcercaDe::AcercaDe(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Acerca de Letrabox"));
    setFixedSize(forms::twipsToPixels(kWidth, kHeight));

    lblTitulo = label(this, QStringLiteral("Letrabox Release %1").arg(QLatin1String(kRelease)), 0, 0, kWidth, 495,
                      Qt::AlignHCenter);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    lblTitulo->setFont(titleFont);
    lblTitulo->setAutoFillBackground(true);
    QPalette band = lblTitulo->palette();
    // The band takes the palette's button-text colour as its background and its base colour as its
    // text, so the title stands out inverted in the current palette.
    band.setColor(QPalette::Window, palette().color(QPalette::ButtonText));
    band.setColor(QPalette::WindowText, palette().color(QPalette::Base));
    lblTitulo->setPalette(band);

    lblLinea = label(this, QString(), 0, 555, kWidth, 240, Qt::AlignHCenter);
    linea1 = rule(this, 855);
    lblCredito1
        = label(this, QStringLiteral("Completa el DNI con la letra del NIF"), 0, 975, kWidth, 240, Qt::AlignHCenter);
    lblCredito2 = label(this, QStringLiteral("Programa: equipo de desarrollo de la suite"), 0, 1215, kWidth, 240,
                        Qt::AlignHCenter);
    lblCredito3 = label(this, QStringLiteral("Libre uso con los programas de la suite"), 0, 1455, kWidth, 240,
                        Qt::AlignHCenter);
    linea2 = rule(this, 1815);
    lblPie = label(this, QStringLiteral("Madrid, junio de 1999"), 120, 2340, 3225, 240, Qt::AlignLeft);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    // The button's right edge sits 120 twips inside the box, in line with the rules' right ends.
    cmdOk->setGeometry(forms::twipsRect(kWidth - 120 - 1095, 2280, 1095, 375));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    // With no primary screen the box stays wherever Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(centredOn(screen->geometry()));
}

QPoint AcercaDe::centredOn(const QRect& screen)
{
    // For a 1024 by 768 screen (15360 by 11520 twips) the left is (15360 - 4680) / 2 = 5340 twips,
    // or 356 pixels; integer division drops any odd twip, and adding the screen's top left keeps
    // the box on a screen that is not at the origin.
    const int left = (forms::pixelsToTwips(screen.width()) - kWidth) / 2;
    const int top = (forms::pixelsToTwips(screen.height()) - kHeight) / 2;
    return screen.topLeft() + QPoint(forms::twipsToPixels(left), forms::twipsToPixels(top));
}

} // namespace letrix
