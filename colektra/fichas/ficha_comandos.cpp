// The command bar of a card window.
#include "colektra/fichas/ficha.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/fotos.h"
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

QString u(const char* texto) { return QString::fromUtf8(texto); }

void informar(const QString& que, const db::Error& e)
{
    Aviso(que + QStringLiteral("\r\n\r\n") + e.message(), forms::vbOKOnly | forms::vbCritical);
}

// Leaves the edit buffer of a failed save; what the card held stays on the window.
QString cancelarEdicion(db::Recordset& fichas)
{
    try {
        if (fichas.isOpen() && fichas.editMode() != db::EditMode::None)
            fichas.cancelUpdate();
        return QString();
    } catch (const db::Error& e) {
        return QStringLiteral("\r\n") + e.message();
    }
}

} // namespace

void Ficha::Botones_Click(int indice)
{
    const QString l = letra();
    switch (indice) {
    case 0:
    case 1:
    case 2:
    case 3:
        moverFicha(indice);
        break;
    case 4:
        fotosABorrar_.clear();
        Modo = l + QLatin1Char('M');
        ColocarBotones(l + QStringLiteral("AM"));
        HabilitarFicha(l + QStringLiteral("AM"));
        Referencia->setReadOnly(true);
        break;
    case 5:
        eliminarFicha();
        break;
    case 6:
        fotosABorrar_.clear();
        LimpiarFicha();
        Modo = l + QLatin1Char('A');
        HabilitarFicha(l + QStringLiteral("AM"));
        ColocarBotones(l + QStringLiteral("AM"));
        ProxRef->setEnabled(true);
        Referencia->setFocus();
        break;
    case 7:
        MostrarAyuda(QStringLiteral("&H1"), col_.ayuda);
        break;
    case 8:
        // A cancelled edit deletes no photo.
        fotosABorrar_.clear();
        if (NumeroFichas(programa().FichasActuales) < 1) {
            Botones_Click(10);
        } else {
            HabilitarFicha(l + QLatin1Char('N'));
            ColocarBotones(l + QLatin1Char('N'));
            mostrarActual();
        }
        break;
    case 9:
        if (!aceptarFicha())
            return;
        break;
    case 10:
        ocultar();
        break;
    default:
        break;
    }
    ColocarBotones(QStringLiteral("0"));
}

void Ficha::mostrarActual()
{
    db::Recordset& fichas = programa().FichasActuales;
    if (fichas.isOpen())
        MostrarFicha(fichas);
}

void Ficha::moverFicha(int indice)
{
    db::Recordset& fichas = programa().FichasActuales;
    try {
        switch (indice) {
        case 0:
            fichas.movePrevious();
            if (fichas.bof()) {
                fichas.moveFirst();
                MostrarMensaje(7);
            }
            break;
        case 1:
            fichas.moveNext();
            if (fichas.eof()) {
                fichas.moveLast();
                MostrarMensaje(8);
            }
            break;
        case 2:
            fichas.moveFirst();
            break;
        default:
            fichas.moveLast();
            break;
        }
    } catch (const db::Error& e) {
        informar(u("No se ha podido pasar a otra ficha."), e);
    }
    mostrarActual();
}

void Ficha::eliminarFicha()
{
    if (forms::MsgBox(u("¿Está seguro de que desea eliminar esta ficha?"),
                      forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, u("Aviso Importante"), this)
        != forms::vbYes)
        return;
    const bool conFotos = Aviso(col_.preguntaFotos, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2)
                          == forms::vbYes;
    db::Recordset& fichas = programa().FichasActuales;
    QStringList fotos;
    try {
        if (conFotos)
            for (const QString& campo : col_.camposFoto)
                fotos << fichas.value(campo).toString();
        fichas.remove();
        fichas.moveNext();
    } catch (const db::Error& e) {
        // The card stays, and so do its photos.
        informar(u("No se ha podido eliminar la ficha."), e);
        mostrarActual();
        return;
    }
    try {
        // Only the files that no other card names go.
        const FotosBorradas resultado =
            BorrarFotosSinUso(programa().BaseDatos, fotos, programa().DatosConfiguracion.CarpetaFotos);
        if (!resultado.noBorradas.isEmpty())
            Aviso(u("La ficha se ha eliminado, pero no se han podido borrar estas fotos:\r\n")
                      + resultado.noBorradas.join(u("\r\n")),
                  forms::vbOKOnly | forms::vbExclamation);
    } catch (const db::Error& e) {
        informar(u("La ficha se ha eliminado, pero no se ha podido comprobar si otras fichas usan sus fotos; no se "
                   "ha borrado ninguna."),
                 e);
    }

    const int quedan = NumeroFichas(fichas);
    try {
        if (quedan > 0 && fichas.eof())
            fichas.moveLast();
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
    const QString l = letra();
    db::Recordset& fichas = programa().FichasActuales;
    try {
        if (Modo == l + QLatin1Char('M')) {
            if (!ValidarFicha(*this))
                return true;
            fichas.edit();
            GuardarFicha(fichas);
            fichas.update();
            borrarFotosPendientes();
            Botones_Click(8);
        } else if (Modo == l + QLatin1Char('A')) {
            if (!ValidarFicha(*this))
                return true;
            if (ExisteReferencia(Referencia->text(), l)) {
                MostrarMensaje(3);
                return false;
            }
            fichas.addNew();
            GuardarFicha(fichas);
            fichas.update();
            borrarFotosPendientes();
            fichas.setBookmark(fichas.lastModified());
            if (Aviso(u("¿Desea arrastrar los datos a la ficha siguiente?"), forms::vbYesNo | forms::vbQuestion)
                == forms::vbNo)
                LimpiarFicha();
        }
        return true;
    } catch (const db::Error& e) {
        const QString ademas = cancelarEdicion(fichas);
        if (e.number() == db::RecordLocked || e.number() == db::FileInUse)
            MostrarMensaje(12);
        else
            Aviso(u("No se ha podido guardar la ficha.\r\n\r\n") + e.message() + ademas,
                  forms::vbOKOnly | forms::vbCritical);
        return false;
    }
}

void Ficha::ProxRef_Click()
{
    const QString pregunta = u("Esta función calcula la siguiente referencia del fichero y sólo es válida si usted "
                               "utiliza referencias numéricas.\r\r¿Desea calcular la siguiente referencia en función "
                               "de la última que introdujo?");
    if (Aviso(pregunta, forms::vbYesNo | forms::vbQuestion) == forms::vbYes)
        Referencia->setText(SiguienteReferencia(letra()));
}

} // namespace colektra
