/*
 * The window that changes the access password, with three masked boxes and Aceptar, Cancelar and
 * Ayuda buttons. Aceptar checks the current password against a copy of the configuration. It then
 * requires the new password and its verification to agree after recortarClave, and stores the new
 * password in the copy. Only once GuardarConfiguracion has written that copy does it replace
 * programa().DatosConfiguracion and close the window.
 */
#include "colektra/ventanas/clave_acceso_ventana.h"

#include "colektra/core/clave_acceso.h"
#include "colektra/core/programa.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/guardar_configuracion.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace colektra {

namespace {

// Each password box shows masked characters, with the mask character set by the style sheet.
QLineEdit* cajaClave(QWidget* padre)
{
    auto* caja = new QLineEdit(padre);
    caja->setEchoMode(QLineEdit::Password);
    caja->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return caja;
}

} // namespace

ClaveAcceso::ClaveAcceso(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gestión de la clave de acceso"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame1 = new QGroupBox(QStringLiteral("Clave de acceso"), this);
    Label1 = new QLabel(QStringLiteral("Clave de acceso actual"), Frame1);
    ClaveActual = cajaClave(Frame1);
    Label2 = new QLabel(QStringLiteral("Nueva clave de acceso"), Frame1);
    NuevaClave = cajaClave(Frame1);
    Label3 = new QLabel(QStringLiteral("Verificación de la clave"), Frame1);
    VerificacionNuevaClave = cajaClave(Frame1);
    Label1->setBuddy(ClaveActual);
    Label2->setBuddy(NuevaClave);
    Label3->setBuddy(VerificacionNuevaClave);
    auto* campos = new QGridLayout(Frame1);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(ClaveActual, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(NuevaClave, 1, 1);
    campos->addWidget(Label3, 2, 0);
    campos->addWidget(VerificacionNuevaClave, 2, 1);

    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setDefault(true);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    botones->addWidget(Ayuda);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(botones);

    // Tab runs down the three boxes and then on to Aceptar.
    setTabOrder(ClaveActual, NuevaClave);
    setTabOrder(NuevaClave, VerificacionNuevaClave);
    setTabOrder(VerificacionNuevaClave, Aceptar);
    // Context 160 is the same topic Ayuda_Click asks for, so the help key and the button open one
    // page.
    shell::setHelpContext(this, 160);
    shell::installHelpKey(this, ficheroAyuda());

    connect(Aceptar, &QPushButton::clicked, this, &ClaveAcceso::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &ClaveAcceso::Cancelar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &ClaveAcceso::Ayuda_Click);
    // Form_Load runs last, once every box it limits exists.
    Form_Load();
}

void ClaveAcceso::Form_Load()
{
    for (QLineEdit* caja : {ClaveActual, NuevaClave, VerificacionNuevaClave})
        caja->setMaxLength(kAnchoClaveAcceso);
    // The window is sized to its layout before it is centred, so CentrarFormulario works with its
    // final size.
    adjustSize();
    CentrarFormulario(this);
}

void ClaveAcceso::Aceptar_Click()
{
    // Working on a copy means a rejected or unsaved change leaves the running configuration
    // untouched.
    RegistroConfiguracion registro = programa().DatosConfiguracion;
    // On a wrong current password nothing is stored, and the focus returns to that box for another
    // try.
    if (!claveAccesoCorrecta(registro, ClaveActual->text())) {
        AvisoPrograma(QStringLiteral("La clave de acceso actual que ha teclaeado, no coincide con la almacenada."),
                      forms::vbCritical);
        ClaveActual->setFocus();
        return;
    }
    // Both new entries pass through recortarClave before the comparison, so they only need to
    // agree after it. A mismatch sends the focus back to the new password.
    if (recortarClave(NuevaClave->text()) != recortarClave(VerificacionNuevaClave->text())) {
        AvisoPrograma(QStringLiteral("La nueva clave de acceso tecleada y su verificación no coinciden."),
                      forms::vbCritical);
        NuevaClave->setFocus();
        return;
    }
    establecerClaveAcceso(registro, NuevaClave->text());
    // The password changes only once the file holds it; a failed write was shown and
    // leaves the window open.
    if (!GuardarConfiguracion(registro))
        return;
    programa().DatosConfiguracion = registro;
    // An entry that recortarClave leaves empty removes the password, and the warning says that
    // anyone can now enter.
    if (recortarClave(NuevaClave->text()).isEmpty())
        AvisoPrograma(QStringLiteral("El acceso al programa mediante clave ha sido anulado. Cualquier persona podrá "
                                     "entrar ahora al programa."),
                      forms::vbExclamation);
    else
        AvisoPrograma(QStringLiteral("La clave de acceso al programa se ha cambiado con éxito."), forms::vbInformation);
    // Closing goes through Cancelar_Click, the same path the Cancelar button takes.
    Cancelar_Click();
}

void ClaveAcceso::Cancelar_Click() { close(); }

void ClaveAcceso::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 160); }

} // namespace colektra
