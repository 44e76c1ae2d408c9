/*
 * Builds the start-up password dialog and runs the password check. PedirClaveAcceso returns true
 * at once when no password is stored. Otherwise it shows the prompt application-modal over the
 * main window and reads the typed text only if the dialog was accepted. It then compares that text
 * with the stored configuration. A prompt that is closed leaves the text empty, and that text goes
 * through the same comparison, so the denial notice follows unless it matches.
 */
#include "colektra/ventanas/pide_clave.h"

#include "colektra/core/clave_acceso.h"
#include "colektra/core/programa.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/dibujos.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/forms/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace colektra {

PideClave::PideClave(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Clave de acceso al programa"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Image1 = new QLabel(this);
    Image1->setPixmap(dibujoLlave(48));
    Label1 = new QLabel(QStringLiteral("El acceso al programa está protegido con clave de acceso."), this);
    Label2 = new QLabel(QStringLiteral("Clave de acceso"), this);
    TextoClave = new QLineEdit(this);
    TextoClave->setEchoMode(QLineEdit::Password);
    // Keeps the typed key hidden in the box while leaving its text readable through
    // TextoClave->text().
    TextoClave->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Label2->setBuddy(TextoClave);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setDefault(true);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);

    auto* rejilla = new QGridLayout(this);
    // The key picture spans both text rows and keeps to their top.
    rejilla->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    rejilla->addWidget(Label1, 0, 1, 1, 2);
    rejilla->addWidget(Label2, 1, 1);
    rejilla->addWidget(TextoClave, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Ayuda);
    rejilla->addLayout(botones, 2, 0, 1, 3);
    // Only the text box column stretches, so extra dialog width goes to the box.
    rejilla->setColumnStretch(2, 1);

    connect(Aceptar, &QPushButton::clicked, this, &PideClave::Aceptar_Click);
    // Enter in the box presses Aceptar (the default button).
    Form_Load();
}

void PideClave::Form_Load()
{
    adjustSize();
    CentrarFormulario(this);
}

void PideClave::Aceptar_Click() { accept(); }

bool PedirClaveAcceso()
{
    Programa& p = programa();
    if (!hayClaveAcceso(p.DatosConfiguracion))
        return true;
    // Stays empty unless the dialog was accepted.
    QString tecleada;
    {
        PideClave ventana(p.principal);
        ventana.setWindowModality(Qt::ApplicationModal);
        // Closed with its close box, the prompt answers nothing.
        if (ventana.exec() == QDialog::Accepted)
            tecleada = ventana.TextoClave->text();
    }
    // An empty answer from a closed prompt goes through this same check.
    if (claveAccesoCorrecta(p.DatosConfiguracion, tecleada))
        return true;
    Aviso(QStringLiteral("La clave no es correcta.\r\r¡ACCEO DENEGADO!"), forms::vbCritical);
    return false;
}

} // namespace colektra
