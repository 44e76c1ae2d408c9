/*
 * Builds the about box. It shows the program's picture, version and description, then an author
 * group with two link-styled labels for the e-mail address and the web page. Clicks on those
 * labels arrive through the dialog's event filter and are handed to the platform shell; a failure
 * shows message 4. The constructor calls Form_Load last, after every widget exists, to fill in the
 * texts and size and centre the box.
 */
#include "colektra/ventanas/acerca_de.h"

#include "colektra/core/version.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/dibujos.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/shell/help.h"
#include "platform/shell/shell.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace colektra {

namespace {

// Styles a label as a link with a pointing cursor, underlined text and blue text colour. It has no
// click handling of its own; the event filter supplies that.
QLabel* enlace(QWidget* padre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setCursor(Qt::PointingHandCursor);
    QFont letra = etiqueta->font();
    letra.setUnderline(true);
    etiqueta->setFont(letra);
    QPalette colores = etiqueta->palette();
    colores.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
    etiqueta->setPalette(colores);
    return etiqueta;
}

} // namespace

AcercaDe::AcercaDe(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Acerca de..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame1 = new QGroupBox(QStringLiteral("Programa "), this);
    Image1 = new QLabel(Frame1);
    Image1->setPixmap(dibujoColeccion(96));
    InfoVersion = new QLabel(Frame1);
    QFont titulo(QStringLiteral("Times New Roman"));
    titulo.setPointSize(18);
    titulo.setBold(true);
    titulo.setItalic(true);
    InfoVersion->setFont(titulo);
    Label2 = new QLabel(QStringLiteral("Para Windows 95/98/NT"), Frame1);
    Label3 = new QLabel(QStringLiteral("Gestión integrada de colecciones de monedas, billetes y sellos"), Frame1);
    Label1 = new QLabel(QStringLiteral("Enero del 2.000"), Frame1);
    auto* programaLayout = new QGridLayout(Frame1);
    programaLayout->addWidget(Image1, 0, 0, 4, 1, Qt::AlignTop);
    programaLayout->addWidget(InfoVersion, 0, 1);
    programaLayout->addWidget(Label2, 1, 1);
    programaLayout->addWidget(Label3, 2, 1);
    programaLayout->addWidget(Label1, 3, 1);
    programaLayout->setColumnStretch(1, 1);

    Frame2 = new QGroupBox(QStringLiteral("Autor "), this);
    Label4 = new QLabel(QStringLiteral("Colektra Software"), Frame2);
    Label5 = new QLabel(QStringLiteral("Apartado de Correos 2000"), Frame2);
    Label6 = new QLabel(QStringLiteral("28080 Madrid (España)"), Frame2);
    Label10 = enlace(Frame2);
    Label11 = enlace(Frame2);
    auto* autor = new QVBoxLayout(Frame2);
    for (QLabel* l : {Label4, Label5, Label6, Label10, Label11})
        autor->addWidget(l);

    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setDefault(true);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Ayuda);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(Frame2);
    todo->addLayout(botones);

    // The dialog filters these two labels' events so that a left click can act on them.
    Label10->installEventFilter(this);
    Label11->installEventFilter(this);
    shell::setHelpContext(this, 10);
    shell::installHelpKey(this, ficheroAyuda());
    connect(Aceptar, &QPushButton::clicked, this, &AcercaDe::Aceptar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &AcercaDe::Ayuda_Click);
    // Form_Load runs last because it writes into labels created above.
    Form_Load();
}

void AcercaDe::Form_Load()
{
    // The version and both link texts come from constants, so the box always shows the same values
    // the shell opens.
    InfoVersion->setText(QStringLiteral("Colektra v") + QLatin1String(kVersion));
    Label10->setText(QString::fromLatin1(kCorreo));
    Label11->setText(QString::fromLatin1(kPaginaWeb));
    // The box is sized only after the texts are set, so it fits them before it is centred.
    adjustSize();
    CentrarFormulario(this);
}

void AcercaDe::Aceptar_Click() { close(); }

void AcercaDe::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 10); }

void AcercaDe::Label10_Click()
{
    // When the shell cannot open the mail client or the browser, message 4 is shown in its place.
    if (!shell::openMail(QString::fromLatin1(kCorreo)))
        MostrarMensaje(4);
}

void AcercaDe::Label11_Click()
{
    if (!shell::openUrl(QUrl(QString::fromLatin1(kPaginaWeb))))
        MostrarMensaje(4);
}

bool AcercaDe::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on one of the two link labels is consumed. Every other event goes
    // on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label10) {
            Label10_Click();
            return true;
        }
        if (watched == Label11) {
            Label11_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace colektra
