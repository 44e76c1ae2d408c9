/*
 * Base behaviour of the small entry dialogs. The constructor makes the three buttons and wires
 * them, and terminarDisposicion, called by a subclass once its boxes exist, lays the buttons out
 * and sets the tab order. mostrarModal puts the focus in the first editable box and blocks.
 * Accepting, cancelling, the close box and Escape each set Resultado. rellena, cabe and
 * tamanoCampo give subclasses their checks for an empty box and for a length that is too long.
 */
#include "colektra/paises/dialogo_entrada.h"

#include "colektra/core/programa.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/table_def.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace colektra {

// The buttons are made here but placed only in terminarDisposicion.
DialogoEntrada::DialogoEntrada(const QString& titulo, int contextoAyuda, QWidget* parent)
    : QDialog(parent), contextoAyuda_(contextoAyuda)
{
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    // Aceptar is the default button, so Enter in a box runs Aceptar_Click.
    Aceptar->setDefault(true);
    for (QPushButton* b : {Ayuda, Cancelar, Aceptar})
        b->setMinimumWidth(96);
    shell::setHelpContext(this, contextoAyuda);
    shell::installHelpKey(this, ficheroAyuda());
    // A lambda, because Aceptar_Click is pure here and each subclass gives its own.
    connect(Aceptar, &QPushButton::clicked, this, [this] { Aceptar_Click(); });
    connect(Cancelar, &QPushButton::clicked, this, &DialogoEntrada::Cancelar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &DialogoEntrada::Ayuda_Click);
}

void DialogoEntrada::terminarDisposicion(QBoxLayout* cuerpo, QWidget* ultimaCaja)
{
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Ayuda);
    botones->addWidget(Cancelar);
    botones->addWidget(Aceptar);
    cuerpo->addLayout(botones);
    setTabOrder(ultimaCaja, Aceptar);
    setTabOrder(Aceptar, Cancelar);
    setTabOrder(Cancelar, Ayuda);
    // The dialog takes its final size before it is centred, so the centring uses that size.
    adjustSize();
    CentrarFormulario(this);
}

void DialogoEntrada::mostrarModal()
{
    CentrarFormulario(this);
    // Each showing starts in the first box that takes text, whatever had the focus when the
    // dialog last hid, so that what is typed at once lands there.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        auto* caja = qobject_cast<QLineEdit*>(w);
        if (caja && caja->isEnabled() && !caja->isReadOnly()) {
            caja->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    exec();
}

void DialogoEntrada::aceptado()
{
    Resultado = kAceptado;
    // Hides before done, so the dialog is out of sight when exec returns in mostrarModal.
    hide();
    done(QDialog::Accepted);
}

void DialogoEntrada::Cancelar_Click()
{
    Resultado = kCancelado;
    hide();
    done(QDialog::Rejected);
}

void DialogoEntrada::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), contextoAyuda_); }

void DialogoEntrada::closeEvent(QCloseEvent* event)
{
    Resultado = kCancelado;
    QDialog::closeEvent(event);
}

// Escape goes through reject, so it counts as Cancelar as well.
void DialogoEntrada::reject()
{
    Resultado = kCancelado;
    QDialog::reject();
}

bool DialogoEntrada::rellena(QLineEdit* caja, const char* mensaje)
{
    if (!caja->text().isEmpty())
        return true;
    AvisoPrograma(QString::fromUtf8(mensaje), forms::vbInformation);
    caja->setFocus();
    return false;
}

bool DialogoEntrada::cabe(const QLineEdit* caja, int tamano, const char* prefijo)
{
    // A size of 0 or less, as given by tamanoCampo for an unknown field, sets no limit.
    if (tamano <= 0 || caja->text().size() <= tamano)
        return true;
    AvisoPrograma(QString::fromUtf8(prefijo) + QString::number(tamano) + QStringLiteral(" caracteres."),
                  forms::vbExclamation);
    return false;
}

int DialogoEntrada::tamanoCampo(const QString& tabla, const QString& campo)
{
    const db::TableDef definicion = programa().BaseDatos.tableDef(tabla);
    const db::FieldDef* f = definicion.field(campo);
    // A field that is not in the table gives 0, which cabe takes as no limit.
    return f ? f->size : 0;
}

} // namespace colektra
