/*
 * Looks up the program's numbered messages in a fixed table and builds the user's text of a
 * database failure. mensajeNumerado scans the table linearly for the number. The overload with a
 * db::Error adds the failure's number and description, either right after the message's closing
 * "Error número " or on a paragraph of its own. numeroYMotivo and textoError give the same "N:
 * description" form the messages use.
 */
#include "colektra/core/mensajes.h"

#include "platform/db/error.h"
#include "platform/forms/message_style.h"

namespace colektra {

namespace {

// One entry: the number callers ask for, the forms:: box style, and the UTF-8 text.
struct Mensaje {
    int numero;
    int estilo;
    const char* texto;
};

// Numbers are unique but not contiguous: a number with no entry, such as 6, makes mensajeNumerado
// return false. Lines break with \r\n.
const Mensaje kMensajes[] = {
    {3, forms::vbExclamation, "La referencia especificada ya existe en el fichero."},
    {4, forms::vbCritical, "Ocurrió un error al ejecutar el programa."},
    {5, forms::vbExclamation, "No hay fichas para mostrar. Primero tiene que dar de alta alguna."},
    {7, forms::vbInformation, "Se ha llegado al principio del fichero."},
    {8, forms::vbInformation, "Se ha llegado al final del fichero."},
    {10, forms::vbCritical, "El fichero indicado no existe."},
    {11, forms::vbCritical, "Ocurrió un error leyendo el fichero, probablemente no es de un tipo soportado."},
    {12, forms::vbCritical,
     "Ocurrió un error al bloquear la base de datos. Si trabaja en red, es posible que otro usuario esté accediendo en "
     "este momento al mismo registro al que usted desea acceder. Inténtelo de nuevo pasados unos instantes."},
    {15, forms::vbExclamation,
     "El fichero está vacío o no existe ninguna ficha según el filtro que se ha establecido.\r\n\r\n"
     "- Si el fichero está vacío, deberá añadir alguna ficha para continuar.\r\n"
     "- Si está seguro de que el fichero no está vacío pruebe a cambiar o anular el filtro que ha establecido para "
     "poder acceder a todas las fichas del catálogo."},
    {16, forms::vbCritical,
     "Se produjo un error al intentar acceder en modo exclusivo a la base de datos. Para realizar esta operación debe "
     "ser usted el único usuario de la red que está ejecutando el programa. Por favor, asegúrese de que nadie más lo "
     "está usando y reinténtelo de nuevo."},
    {17, forms::vbExclamation,
     "Si usted trabaja en red, asegúrese antes de realizar esta operación de que es la única persona que está "
     "ejecutando el programa, si no es así, no podrá efectuar los cambios."},
    {18, forms::vbExclamation, "No existen fichas para valorar."},
    {20, forms::vbInformation, "La imagen se ha copiado al portapapeles."},
    {21, forms::vbCritical, "Se produjo un error copiando la imagen al portapapeles."},
    {24, forms::vbCritical,
     "Se produjo un error al ejecutar la sentencia SQL:\r\n\r\nAsegúrese de que el valor que ha introducido es "
     "correcto para el tipo de campo que desea consultar. Por ejemnplo: No ponga una cadena de caracteres si va a "
     "consultar por un valor numérico. Error número "},
    {31, forms::vbInformation,
     "El programa asociado al escáner, cámara digital, etc. no ha sido encontrado, debe seleccionar uno en la "
     "configuración del programa."},
    {32, forms::vbCritical, "Se produjo un error leyendo los datos."},
};

} // namespace

bool mensajeNumerado(int numero, QString* texto, int* estilo)
{
    // On no match, *texto and *estilo are left untouched.
    for (const Mensaje& m : kMensajes) {
        if (m.numero != numero)
            continue;
        *texto = QString::fromUtf8(m.texto);
        *estilo = m.estilo;
        return true;
    }
    return false;
}

bool mensajeNumerado(int numero, const db::Error& motivo, QString* texto, int* estilo)
{
    // An unknown number returns false before motivo is looked at.
    if (!mensajeNumerado(numero, texto, estilo))
        return false;
    // Example: a failure of number 12 and description "x" ends message 24 as "...Error número 12:
    // x"; message 32 becomes its own text, a blank line, and then "Error número 12: x".
    if (texto->endsWith(QStringLiteral("Error número ")))
        *texto += numeroYMotivo(motivo);
    else
        *texto += QStringLiteral("\r\n\r\n") + textoError(motivo);
    return true;
}

QString numeroYMotivo(const db::Error& error)
{
    return QString::number(error.number()) + QStringLiteral(": ") + error.description();
}

QString textoError(int numero, const QString& descripcion)
{
    return QStringLiteral("Error número ") + QString::number(numero) + QStringLiteral(": ") + descripcion;
}

// The same text as the two-argument textoError given error.number() and error.description().
QString textoError(const db::Error& error) { return QStringLiteral("Error número ") + numeroYMotivo(error); }

} // namespace colektra
