/*
 * Builds the about box: two copies of the program icon, the title and version, the maker's details
 * and two clickable labels for web and e-mail support. The link labels are plain QLabels styled to
 * look like links. The event filter turns a left-button release on either label into Label1_Click
 * or Label3_Click. Those hand the address to the shell and show an error box when that fails.
 * Aceptar, Enter and the close box all accept the dialog.
 */
#include "pivola/form3.h"

#include "pivola/help.h"
#include "pivola/program.h"
#include "pivola/window_setup.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"
#include "platform/shell/shell.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace pivola {
namespace {

QLabel* centred(const QString& text, QWidget* parent, int top, int height = 255)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    place(label, 120, top, 4815, height);
    return label;
}

QFrame* horizontalLine(QWidget* parent, int top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Shifted up by half its 30-unit height, so the line is centred on the given top.
    place(line, 120, top - 15, 4800, 30);
    return line;
}

// Bold, underlined blue text and a pointing-hand cursor make the label look clickable; clicks
// reach it only through the event filter.
QLabel* link(const QString& caption, QWidget* parent, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(7.8);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    place(label, 168, top, 4740, 252);
    return label;
}

} // namespace

const QString Form3::kWebAddress = QStringLiteral("https://pivola.example.org");
const QString Form3::kMailAddress = QStringLiteral("soporte@pivola.example.org");

Form3::Form3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Acerca de..."));

    Frame1 = new QGroupBox(this);
    place(Frame1, 0, 0, 5055, 4095);
    const QPixmap icon(QStringLiteral(":/pivola/pivola.png"));
    Image1 = new QLabel(Frame1);
    Image1->setPixmap(icon);
    // The pixmap is scaled into the 384 by 384 area whatever the image's own size.
    Image1->setScaledContents(true);
    place(Image1, 360, 240, 384, 384);
    Image2 = new QLabel(Frame1);
    Image2->setPixmap(icon);
    Image2->setScaledContents(true);
    place(Image2, 4200, 240, 384, 384);

    Label4 = new QLabel(QStringLiteral("Pivola v1.2"), Frame1);
    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(20.4);
    title.setBold(true);
    Label4->setFont(title);
    Label4->setAlignment(Qt::AlignCenter);
    place(Label4, 1320, 240, 2535, 375);
    Label10 = new QLabel(QStringLiteral("Versión 32 Bits"), Frame1);
    Label10->setAlignment(Qt::AlignCenter);
    place(Label10, 1320, 720, 2535, 255);
    Line1 = horizontalLine(Frame1, 1080);

    Label5 = centred(QStringLiteral("Copyright © 1999-2024 Equipo de desarrollo de Pivola"), Frame1, 1200);
    Label6 = centred(QStringLiteral("Apartado de correos 1200"), Frame1, 1440);
    Label7 = centred(QStringLiteral("28080 Madrid"), Frame1, 1680);
    Label8 = centred(QStringLiteral("España"), Frame1, 1920);
    Line2 = horizontalLine(Frame1, 2280);

    Label2
        = centred(QStringLiteral("\"Pivola\" posee soporte en internet en las siguientes direcciones:"), Frame1, 2400);
    Label1 = link(QStringLiteral("Dirección Web"), Frame1, 2652);
    Label3 = link(QStringLiteral("Dirección Email"), Frame1, 2928);
    Label1->installEventFilter(this);
    Label3->installEventFilter(this);

    Command1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    place(Command1, 0, 4200, 1575, 375);
    Command3 = new QPushButton(QStringLiteral("A&yuda"), this);
    place(Command3, 3480, 4200, 1575, 375);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
    // Aceptar is the default button, so Enter accepts, and Ayuda does not become the default when
    // it is focused.
    Command3->setAutoDefault(false);
    Command1->setDefault(true);

    shell::setHelpContext(this, kHelpAbout);
    shell::installHelpKey(this, Program::instance().helpBook());
    fixAndCentre(this, 5055, 4620);

    // Load
    Label1->setText(kWebAddress);
    Label3->setText(kMailAddress);
}

void Form3::Command1_Click() { QDialog::accept(); }

void Form3::Command3_Click() { MostrarAyuda(kHelpAbout); }

void Form3::Label1_Click()
{
    // If the shell cannot open the address, a critical message box parented to this dialog
    // appears.
    if (!shell::openUrl(QUrl(kWebAddress)))
        forms::MsgBox(QStringLiteral("Se produjo un error."), forms::vbCritical, QStringLiteral("Mensaje"), this);
}

void Form3::Label3_Click()
{
    if (!shell::openMail(kMailAddress))
        forms::MsgBox(QStringLiteral("Se produjo un error."), forms::vbCritical, QStringLiteral("Mensaje"), this);
}

// Closing the dialog accepts it rather than rejecting it.
void Form3::reject() { Command1_Click(); }

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button, like a click; presses and other buttons do nothing.
    // The event always goes on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label1)
            Label1_Click();
        else if (watched == Label3)
            Label3_Click();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pivola
