#include "colektra/ventanas/msg_grande.h"

#include "colektra/core/programa.h"
#include "colektra/ventanas/ventanas.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace colektra {

MsgGrande::MsgGrande() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Raised);
    Frame1->setLineWidth(2);
    Texto = new QLabel(QStringLiteral("Compactando fichero, espere por favor..."), Frame1);
    QFont letra = Texto->font();
    letra.setPointSizeF(letra.pointSizeF() * 1.4);
    letra.setBold(true);
    Texto->setFont(letra);
    Texto->setAlignment(Qt::AlignCenter);
    Texto->setMinimumWidth(420);
    auto* dentro = new QVBoxLayout(Frame1);
    dentro->setContentsMargins(30, 26, 30, 26);
    dentro->addWidget(Texto);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(Frame1);
    Form_Load();
}

MsgGrande::~MsgGrande() { Form_Unload(); }

void MsgGrande::Form_Load()
{
    if (QWidget* principal = programa().principal)
        principal->setEnabled(false);
    adjustSize();
    CentrarFormulario(this);
}

void MsgGrande::Form_Unload()
{
    if (QWidget* principal = programa().principal)
        principal->setEnabled(true);
}

void MsgGrande::mostrar(const QString& texto)
{
    Texto->setText(texto);
    adjustSize();
    CentrarFormulario(this);
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace colektra
