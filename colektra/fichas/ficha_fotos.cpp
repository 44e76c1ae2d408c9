// The photo sides of a card window.
#include "colektra/fichas/ficha.h"

#include "colektra/core/fotos.h"
#include "colektra/core/programa.h"
#include "colektra/fichas/ampl_foto.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ejecutar_programa.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace colektra {

namespace {

// Converts UTF-8 literals, so the accented characters in the Spanish messages below survive.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// Read again on each call, so a change to the configured photo folder applies to the next photo
// shown or chosen.
QString carpetaFotos() { return programa().DatosConfiguracion.CarpetaFotos; }

} // namespace

void Ficha::mostrarFoto(int indice)
{
    QLabel* imagen = Foto[std::size_t(indice)];
    // Cleared first, so a missing or undecodable file leaves the label blank instead of showing
    // the previous card's photo.
    imagen->clear();
    const QString ruta = rutaFoto(carpetaFotos(), fotoTag(indice));
    // An empty tag, or a path that is not a regular file, shows nothing and raises no message.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return;
    const QPixmap foto(ruta);
    // A file that does not decode as an image also leaves the label empty.
    if (!foto.isNull())
        imagen->setPixmap(foto);
}

void Ficha::Buscar_Click(int indice)
{
    const QString carpeta = carpetaFotos();
    const QString ruta = elegirFichero(this, carpeta);
    // An empty path ends here and changes nothing.
    if (ruta.isEmpty())
        return;
    const QFileInfo fichero(ruta);
    if (!fichero.isFile()) {
        MostrarMensaje(10);
        return;
    }
    const QString real = carpetaFotosReal(carpeta);
    // The chosen file's folder is compared by canonical path with what carpetaFotosReal gives for
    // the configured folder, so relative parts or links in either path do not matter. An empty
    // result, or a name that esNombreFoto rejects, gets the same warning.
    if (real.isEmpty() || QDir(fichero.absolutePath()).canonicalPath() != real || !esNombreFoto(fichero.fileName())) {
        Aviso(u("El fichero seleccionado (") + fichero.fileName()
                  + u(") no está situado en la carpeta destinada a las fotos asociadas a las fichas del programa. Si "
                      "desea vincular la foto seleccionada a esta ficha, debe copiar dicho fichero a la carpeta "
                      "destinada a tal efecto (")
                  + carpeta + u(")."),
              forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    // Only a file that decodes as an image is linked. The label is set before the tag, so both
    // change together.
    const QPixmap foto(fichero.filePath());
    if (foto.isNull()) {
        MostrarMensaje(11);
        return;
    }
    Foto[std::size_t(indice)]->setPixmap(foto);
    // Only the file name is stored; the folder comes from the configuration each time the photo is
    // shown.
    ponerFotoTag(indice, fichero.fileName());
}

void Ficha::Borrar_Click(int indice)
{
    const QString nombre = fotoTag(indice);
    if (nombre.isEmpty())
        return;
    // The label clears before the question is asked, whatever the answer.
    Foto[std::size_t(indice)]->clear();
    const int respuesta
        = Aviso(u("Además de eliminar la referencia a la foto, ¿Desea eliminar el fichero que contiene dicha foto (")
                    + nombre + u(")?"),
                forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2);
    // The file goes once the card is saved, and only if no card names it then.
    estado_.quitarFoto(indice, respuesta == forms::vbYes);
}

void Ficha::Ver_Click(int indice)
{
    if (Ver[std::size_t(indice)]->isChecked())
        mostrarFoto(indice);
    else
        Foto[std::size_t(indice)]->clear();
}

void Ficha::Ampliar_Click(int indice)
{
    AmplFoto ventana(this);
    ventana.ponerImagen(Foto[std::size_t(indice)]->pixmap());
    ventana.Descripcion->setPlainText(Descripcion[std::size_t(indice)]->toPlainText());
    ventana.exec();
}

void Ficha::Programa_Click(int) { EjecutarEscaner(); }

void Ficha::borrarFotosPendientes()
{
    // The list is taken and emptied first, so the same names are not tried again on a later call,
    // even when the check below throws.
    const QStringList nombres = std::exchange(estado_.fotosABorrar, {});
    if (nombres.isEmpty())
        return;
    try {
        // BorrarFotosSinUso receives the database along with the names. Names it could not remove
        // come back in noBorradas and are listed one per line.
        const FotosBorradas resultado = BorrarFotosSinUso(programa().BaseDatos, nombres, carpetaFotos());
        if (!resultado.noBorradas.isEmpty())
            Aviso(u("La ficha se ha guardado, pero no se han podido borrar estas fotos:\r\n")
                      + resultado.noBorradas.join(u("\r\n")),
                  forms::vbOKOnly | forms::vbExclamation);
    } catch (const db::Error& e) {
        // The card is already saved when this runs, so a database error only warns.
        Aviso(u("La ficha se ha guardado, pero no se ha podido comprobar si otras fichas usan sus fotos; no se ha "
                "borrado ninguna.\r\n\r\n")
                  + e.message(),
              forms::vbOKOnly | forms::vbExclamation);
    }
}

} // namespace colektra
