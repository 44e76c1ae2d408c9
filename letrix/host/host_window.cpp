/*
 * Shows a window that hosts the Letrabox control, created by its ProgID through
 * automation::HostedControl, together with a DNI box, a read-only NIF box and two buttons.
 * cmdCalcular_Click checks the typed text and hands the number to the control by dispatch
 * identifier: it sets DNI, calls Calcular and reads Nif. cmdAcerca_Click asks the control for its
 * about box. Errors raised by the control are reported in a message box and do not end the window.
 */
#include "letrix/host/host_window.h"

#include "platform/automation/errors.h"
#include "platform/automation/hosted_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace letrix {
namespace {

// These must equal the control's member identifiers in letrix/identity.h, because the host binds
// by identifier, not by name.
constexpr automation::DispId kDni = 0x68030001;
constexpr automation::DispId kCalcular = 0x60030003;
constexpr automation::DispId kNif = 0x68030002;

} // namespace

HostWindow::HostWindow(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Letrix"));
    setFixedSize(forms::twipsToPixels(4920, 1800));

    letrabox1_ = std::make_unique<automation::HostedControl>(QStringLiteral("Letrix.Letrabox"), this,
                                                             automation::Ambient{true, QStringLiteral("Letrabox1")});
    letrabox1_->InitNew();
    // The control fixes its own size at 480 by 480 twips, so only the place asked for here takes
    // effect.
    letrabox1_->Move(240, 240, 480, 480);

    lblDni = new QLabel(QStringLiteral("D.N.I.:"), this);
    lblDni->setGeometry(forms::twipsRect(960, 270, 840, 255));
    dni = new QLineEdit(this);
    dni->setGeometry(forms::twipsRect(1800, 225, 1560, 345));
    // Eleven characters fit the longest int, "-2147483648".
    dni->setMaxLength(11);
    lblDni->setBuddy(dni);

    lblNif = new QLabel(QStringLiteral("N.I.F.:"), this);
    lblNif->setGeometry(forms::twipsRect(960, 750, 840, 255));
    nif = new QLineEdit(this);
    nif->setGeometry(forms::twipsRect(1800, 705, 1560, 345));
    // The NIF is only ever written by cmdCalcular_Click, and Tab skips this box.
    nif->setReadOnly(true);
    nif->setFocusPolicy(Qt::NoFocus);

    cmdCalcular = new QPushButton(QStringLiteral("&Calcular"), this);
    cmdCalcular->setGeometry(forms::twipsRect(3480, 210, 1200, 375));
    cmdAcerca = new QPushButton(QStringLiteral("&Acerca de..."), this);
    cmdAcerca->setGeometry(forms::twipsRect(3480, 1200, 1200, 375));

    connect(cmdCalcular, &QPushButton::clicked, this, &HostWindow::cmdCalcular_Click);
    // Enter in the DNI box does the same as the button.
    connect(dni, &QLineEdit::returnPressed, this, &HostWindow::cmdCalcular_Click);
    connect(cmdAcerca, &QPushButton::clicked, this, &HostWindow::cmdAcerca_Click);
}

HostWindow::~HostWindow() = default;

void HostWindow::cmdCalcular_Click()
{
    // A NIF on show always belongs to the number typed: a refused input leaves none.
    nif->clear();
    bool ok = false;
    // Trimming lets " -23 " through; empty text, words, decimals and numbers outside the int range
    // such as 99999999999 all fail toInt.
    const int number = dni->text().trimmed().toInt(&ok);
    if (!ok) {
        forms::MsgBox(QStringLiteral("Escriba el número del D.N.I.: un número entero entre -2147483648 y 2147483647."),
                      forms::vbExclamation, QString(), this);
        // Focus and selection return to the bad text so the user can type over it.
        dni->setFocus();
        dni->selectAll();
        return;
    }
    try {
        // The order matters: Calcular works on the DNI put just before, and Nif holds its result
        // only afterwards. If any step throws, the NIF box stays empty.
        const automation::Dispatch& control = letrabox1_->object();
        control.put(kDni, number);
        control.call(kCalcular);
        nif->setText(control.get(kNif).toString());
    } catch (const automation::Error& e) {
        forms::MsgBox(e.message(), forms::vbCritical, QString(), this);
    }
}

void HostWindow::cmdAcerca_Click()
{
    try {
        // The control answers this identifier with its modal about box, so the call returns only
        // once that box is closed.
        letrabox1_->object().call(automation::DISPID_ABOUTBOX);
    } catch (const automation::Error& e) {
        forms::MsgBox(e.message(), forms::vbCritical, QString(), this);
    }
}

} // namespace letrix
