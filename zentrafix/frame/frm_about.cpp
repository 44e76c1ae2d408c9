/*
 * Modal about box, laid out at fixed twips positions. It shows the program's picture, name,
 * version, description and warning. "Aceptar" closes the dialog. "&Información..." asks
 * startSystemInformation to open the system-information program with the program's settings file,
 * and shows a message when that cannot be done.
 */
#include "zentrafix/frame/frm_about.h"

#include "zentrafix/core/program.h"
#include "zentrafix/frame/pictures.h"
#include "zentrafix/frame/system_information.h"

#include "platform/forms/messages.h"
#include "platform/forms/twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace zentrafix {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Acerca de Project1"));
    // The fixed-size hint and the size set just below keep the twips layout from being resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(forms::twipsToPixels(5730, 3795));

    picIcon = new QLabel(this);
    // The picture is scaled to the same 720 twips as the label that holds it, so it fills the
    // label exactly.
    picIcon->setPixmap(picture(Picture::Program, forms::twipsToPixels(720)));
    picIcon->setGeometry(forms::twipsRect(240, 240, 720, 720));

    lblTitle = new QLabel(QString::fromLatin1(kProgramName), this);
    QFont big = lblTitle->font();
    big.setPointSize(14);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setGeometry(forms::twipsRect(1050, 240, 4245, 480));

    lblVersion = new QLabel(QStringLiteral("Versión 2000.9912"), this);
    lblVersion->setGeometry(forms::twipsRect(1050, 780, 4245, 225));

    lblDescription = new QLabel(QStringLiteral("Gestión de Servicios Técnicos.\n"
                                               "Servicio de atención al cliente y soporte técnico:\n"
                                               "consulte con su distribuidor."),
                                this);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setGeometry(forms::twipsRect(1050, 1125, 4245, 1170));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(forms::twipsRect(225, 2430, 5310, 30));

    lblDisclaimer = new QLabel(QStringLiteral("Advertencia: este programa está protegido por las leyes de propiedad "
                                              "intelectual. Su copia o distribución sin autorización está prohibida."),
                               this);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = lblDisclaimer->font();
    // The warning uses 85 % of the default point size, so the longer text fits in its smaller
    // area.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblDisclaimer->setFont(small);
    lblDisclaimer->setGeometry(forms::twipsRect(255, 2625, 3870, 945));

    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setGeometry(forms::twipsRect(4245, 2625, 1260, 345));
    // As the default button, Aceptar is clicked by Enter from anywhere in the dialog.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&Información..."), this);
    cmdSysInfo->setGeometry(forms::twipsRect(4260, 3075, 1245, 345));

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    // The dialog is centred on the primary screen's free area after its fixed size is set. With no
    // primary screen it stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click()
{
    // startSystemInformation answers false when the program cannot be started. The user then gets
    // a plain message instead of nothing happening.
    if (!startSystemInformation(Program::instance().settingsFile()))
        Aviso(QStringLiteral("La información del sistema no está disponible en este momento"), forms::vbOKOnly, this);
}

} // namespace zentrafix
