// The command bar of a card window.
#include "colektra/fichas/ficha.h"

#include "colektra/core/fotos.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/fichas/referencias.h"
#include "colektra/fichas/validacion_ficha.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace colektra {

namespace {

// Turns a UTF-8 literal into a QString, so the accented Spanish messages in this file come out
// intact.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// Shows what failed, a blank line, then the database error's own message, in a critical notice
// with only an OK button.
void informar(const QString& que, const db::Error& e)
{
    Aviso(que + QStringLiteral("\r\n\r\n") + e.message(), forms::vbOKOnly | forms::vbCritical);
}

} // namespace

// Button indices: 0 to 3 move through the cards, 4 modifies, 5 deletes, 6 adds, 7 opens help, 8
// cancels, 9 accepts and 10 closes. Every path ends by packing the enabled buttons to the right
// with ColocarBotones("0"), except a failed accept, which returns early.
void Ficha::Botones_Click(int indice)
{
    const QString l = letra();
    switch (indice) {
    case 0:
    case 1:
    case 2:
    case 3: moverFicha(indice); break;
    case 4:
        // Clearing here means photos marked in an earlier edit are not deleted by this edit's
        // save.
        estado_.fotosABorrar.clear();
        estado_.modo = ModoFicha::Modificacion;
        ColocarBotones(l + QStringLiteral("AM"));
        HabilitarFicha(l + QStringLiteral("AM"));
        // This must follow HabilitarFicha, which would otherwise leave the reference editable, so
        // a modification cannot change the card's key.
        Referencia->setReadOnly(true);
        break;
    case 5: eliminarFicha(); break;
    case 6:
        LimpiarFicha();
        estado_.modo = ModoFicha::Alta;
        HabilitarFicha(l + QStringLiteral("AM"));
        ColocarBotones(l + QStringLiteral("AM"));
        // Only an addition enables ProxRef, because browsing disables it and modification never
        // turns it on.
        ProxRef->setEnabled(true);
        Referencia->setFocus();
        break;
    case 7: MostrarAyuda(QStringLiteral("&H1"), col_.ayuda); break;
    case 8:
        // A cancelled edit deletes no photo.
        estado_.fotosABorrar.clear();
        // With no cards left, for example when an addition is cancelled on an empty set, there is
        // no card to return to, so the window closes as if button 10 were pressed.
        if (conjunto_.numero() < 1) {
            Botones_Click(10);
        } else {
            HabilitarFicha(l + QLatin1Char('N'));
            ColocarBotones(l + QLatin1Char('N'));
            mostrarActual();
        }
        break;
    case 9:
        // When the save fails, the edit layout stays as it is and the bar is not repacked.
        if (!aceptarFicha())
            return;
        break;
    case 10: ocultar(); break;
    default: break;
    }
    ColocarBotones(QStringLiteral("0"));
}

// If the set is not open, the boxes keep what they already hold.
void Ficha::mostrarActual()
{
    if (conjunto_.abierto())
        MostrarFicha(*conjunto_.registros());
}

void Ficha::moverFicha(int indice)
{
    // Maps buttons 0 to 3 to Anterior, Siguiente, Primera and Ultima; indice must lie in that
    // range, which Botones_Click ensures.
    static constexpr ConjuntoFichas::Paso pasos[] = {ConjuntoFichas::Paso::Anterior, ConjuntoFichas::Paso::Siguiente,
                                                     ConjuntoFichas::Paso::Primera, ConjuntoFichas::Paso::Ultima};
    try {
        // A nonzero result is a message number, shown to the user in place of a move.
        if (const int mensaje = conjunto_.mover(pasos[indice]))
            MostrarMensaje(mensaje);
    } catch (const db::Error& e) {
        informar(u("No se ha podido pasar a otra ficha."), e);
    }
    // The card is shown even after an error, so the window matches the record the set stands on.
    mostrarActual();
}

void Ficha::eliminarFicha()
{
    if (forms::MsgBox(u("¿Está seguro de que desea eliminar esta ficha?"),
                      forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, u("Aviso Importante"), this)
        != forms::vbYes)
        return;
    // This second question is asked only after the deletion is confirmed; its answer decides which
    // photo file names eliminar returns.
    const bool conFotos
        = Aviso(col_.preguntaFotos, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2) == forms::vbYes;
    QStringList fotos;
    try {
        fotos = conjunto_.eliminar(col_, conFotos);
    } catch (const db::Error& e) {
        // The card stays, and so do its photos.
        informar(u("No se ha podido eliminar la ficha."), e);
        mostrarActual();
        return;
    }
    try {
        // Only the files that no other card names go.
        const FotosBorradas resultado
            = BorrarFotosSinUso(programa().BaseDatos, fotos, programa().DatosConfiguracion.CarpetaFotos);
        if (!resultado.noBorradas.isEmpty())
            Aviso(u("La ficha se ha eliminado, pero no se han podido borrar estas fotos:\r\n")
                      + resultado.noBorradas.join(u("\r\n")),
                  forms::vbOKOnly | forms::vbExclamation);
    } catch (const db::Error& e) {
        informar(u("La ficha se ha eliminado, pero no se ha podido comprobar si otras fichas usan sus fotos; no se "
                   "ha borrado ninguna."),
                 e);
    }

    // The count is taken after the deletion: if cards remain, the set goes to the last card and
    // shows it; if none remain, the user is told and the window closes.
    const int quedan = conjunto_.numero();
    try {
        if (quedan > 0)
            conjunto_.volverAlUltimo();
    } catch (const db::Error& e) {
        informar(u("No se ha podido pasar a otra ficha."), e);
    }
    if (quedan > 0) {
        mostrarActual();
        return;
    }
    Aviso(u("Ha eliminado todas las fichas."), forms::vbOKOnly | forms::vbInformation);
    ocultar();
}

bool Ficha::aceptarFicha()
{
    // Browsing has nothing to save, so it counts as accepted.
    if (estado_.modo == ModoFicha::Consulta)
        return true;
    try {
        // A card that fails validation also returns true, so nothing is saved but the bar is still
        // repacked.
        if (!ValidarFicha(estado_))
            return true;
        // Only additions check for a duplicate reference, since a modification keeps the reference
        // read-only.
        if (estado_.modo == ModoFicha::Alta && ExisteReferencia(estado_.texto(Control::Referencia), letra())) {
            MostrarMensaje(3);
            return false;
        }
        conjunto_.guardar(estado_);
        // Pending photos are deleted only once guardar has succeeded; if it throws, the list is
        // kept.
        borrarFotosPendientes();
        // After a modification, button 8 returns to browsing and shows the saved card. After an
        // addition the window stays in add mode, and answering No clears the boxes for a fresh
        // card.
        if (estado_.modo == ModoFicha::Modificacion)
            Botones_Click(8);
        else if (Aviso(u("¿Desea arrastrar los datos a la ficha siguiente?"), forms::vbYesNo | forms::vbQuestion)
                 == forms::vbNo)
            LimpiarFicha();
        return true;
    } catch (const db::Error& e) {
        // Lock and file-in-use errors go to message 12; any other error shows its raw text. Either
        // way the edit stays open.
        if (e.number() == db::RecordLocked || e.number() == db::FileInUse)
            MostrarMensaje(12, e);
        else
            Aviso(u("No se ha podido guardar la ficha.\r\n\r\n") + e.message(), forms::vbOKOnly | forms::vbCritical);
        return false;
    }
}

void Ficha::ProxRef_Click()
{
    const QString pregunta = u("Esta función calcula la siguiente referencia del fichero y sólo es válida si usted "
                               "utiliza referencias numéricas.\r\r¿Desea calcular la siguiente referencia en función "
                               "de la última que introdujo?");
    // The reference box is overwritten only when the user answers Yes.
    if (Aviso(pregunta, forms::vbYesNo | forms::vbQuestion) == forms::vbYes)
        Referencia->setText(SiguienteReferencia(letra()));
}

} // namespace colektra
