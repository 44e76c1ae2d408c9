/*
 * Builds the fixed-size, modal NIF calculator, places each control from twip coordinates and
 * centres it on the primary screen. Aceptar passes the DNI box and the NIF box to the NIF binding,
 * then reselects the DNI, so the dialog stays open for the next number. Cancelar closes it with
 * reject.
 */
#include "zentrafix/masters/calculanif.h"

#include "zentrafix/masters/nif_binding.h"

#include "platform/forms/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zentrafix {

CALCULANIF::CALCULANIF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CALCULANIF"));
    setWindowTitle(QStringLiteral("Calculo N.I.F."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(forms::twipsToPixels(4335, 2025));

    Label1 = new QLabel(QStringLiteral("D.N.I."), this);
    Label1->setGeometry(forms::twipsRect(240, 300, 840, 285));
    dni = new QLineEdit(this);
    dni->setObjectName(QStringLiteral("dni"));
    dni->setGeometry(forms::twipsRect(1080, 240, 1560, 345));
    Label1->setBuddy(dni);

    Label2 = new QLabel(QStringLiteral("N.I.F."), this);
    Label2->setGeometry(forms::twipsRect(240, 840, 840, 285));
    nif1 = new QLineEdit(this);
    nif1->setObjectName(QStringLiteral("nif1"));
    nif1->setGeometry(forms::twipsRect(1080, 780, 1560, 345));
    // The NIF box is output only; the user never types into it.
    nif1->setEnabled(false);

    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setGeometry(forms::twipsRect(2880, 240, 1215, 405));
    // Aceptar is the default button, so Enter in the DNI box computes the NIF; Cancelar is kept
    // from becoming default when it has focus.
    Aceptar->setDefault(true);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setGeometry(forms::twipsRect(2880, 780, 1215, 405));
    Cancelar->setAutoDefault(false);
    connect(Aceptar, &QPushButton::clicked, this, &CALCULANIF::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &CALCULANIF::Cancelar_Click);

    // The NIF control, invisible in use.
    binding_ = std::make_unique<NifBinding>(this);

    // Without a primary screen the dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    dni->setFocus();
}

CALCULANIF::~CALCULANIF() = default;

void CALCULANIF::Aceptar_Click()
{
    binding_->apply(dni, nif1);
    dni->setFocus();
    // Selecting the whole DNI lets the next number be typed over it.
    dni->selectAll();
}

void CALCULANIF::Cancelar_Click() { reject(); }

} // namespace zentrafix
