/*
 * The start-up splash: a frameless raised panel with the collection picture on the left. The
 * version, platform, description and waiting texts are stacked on the right. The constructor
 * builds and lays out every label, then Form_Load fills in the version and sizes and centres the
 * window.
 */
#include "colektra/ventanas/inicio_programa.h"

#include "colektra/core/version.h"
#include "colektra/ventanas/dibujos.h"
#include "colektra/ventanas/ventanas.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace colektra {

// SplashScreen with no frame shows the panel alone, without a title bar.
InicioPrograma::InicioPrograma(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Raised);
    Frame1->setLineWidth(2);
    Picture1 = new QLabel(Frame1);
    Picture1->setPixmap(dibujoColeccion(120));
    Label1 = new QLabel(QStringLiteral("Iniciando programa principal..."), Frame1);
    QFont grande = Label1->font();
    // The waiting caption is 1.3 times the default point size, in bold.
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    grande.setBold(true);
    Label1->setFont(grande);
    Label4 = new QLabel(QStringLiteral("Espere por favor..."), Frame1);
    InfoVersion = new QLabel(Frame1);
    QFont titulo(QStringLiteral("Times New Roman"));
    titulo.setPointSize(20);
    titulo.setBold(true);
    titulo.setItalic(true);
    InfoVersion->setFont(titulo);
    Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Label2 = new QLabel(QStringLiteral("Para Windows 95/98/NT"), Frame1);
    Label3 = new QLabel(QStringLiteral("Gestión integrada de colecciones de monedas, billetes y sellos"), Frame1);

    auto* rejilla = new QGridLayout(Frame1);
    rejilla->setContentsMargins(18, 18, 18, 18);
    rejilla->setHorizontalSpacing(18);
    // The picture spans all six text rows in the first column and keeps to the top.
    rejilla->addWidget(Picture1, 0, 0, 6, 1, Qt::AlignTop);
    rejilla->addWidget(InfoVersion, 0, 1);
    rejilla->addWidget(Label2, 1, 1);
    rejilla->addWidget(Label3, 2, 1);
    rejilla->addWidget(Line1, 3, 1);
    rejilla->addWidget(Label1, 4, 1);
    rejilla->addWidget(Label4, 5, 1);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(Frame1);
    Form_Load();
}

void InicioPrograma::Form_Load()
{
    InfoVersion->setText(QStringLiteral("Colektra v") + QLatin1String(kVersion));
    // The window is sized only after the version text is set, so centring uses its final size.
    adjustSize();
    CentrarFormulario(this);
}

} // namespace colektra
