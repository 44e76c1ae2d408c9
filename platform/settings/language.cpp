/*
 * Maps an errno value to a short reason in Spanish or English, the language being chosen on each
 * call by runtime::speaksEnglish. systemReason scans the kReasons table in order and returns the
 * first entry whose number matches. An errno absent from the table gets a generic text that
 * carries the number.
 */
#include "platform/settings/language.h"
#include "platform/runtime/program_language.h"

#include <cerrno>

namespace settings {
namespace {

// One row of the table: an errno value and its text in each language, as UTF-8 literals so the
// accented Spanish decodes correctly through fromUtf8.
struct Reason {
    int number;
    const char* spanish;
    const char* english;
};

// The scan returns the first matching row, so if two of these names share a value on a platform,
// the earlier row's text is used.
constexpr Reason kReasons[] = {
    {ENOSPC, "No queda espacio en el disco", "No space left on device"},
    {EDQUOT, "Se ha superado la cuota de disco", "Disk quota exceeded"},
    {EFBIG, "El archivo supera el tamaño permitido", "File too large"},
    {EACCES, "Permiso denegado", "Permission denied"},
    {EPERM, "Operación no permitida", "Operation not permitted"},
    {EROFS, "El disco es de solo lectura", "Read-only file system"},
    {ENOENT, "No existe el archivo o la carpeta", "No such file or directory"},
    {ENOTDIR, "Una parte de la ruta no es una carpeta", "Not a directory"},
    {EISDIR, "Es una carpeta", "Is a directory"},
    {EEXIST, "El archivo ya existe", "File exists"},
    {EIO, "Error de entrada/salida", "Input/output error"},
    {ENAMETOOLONG, "El nombre es demasiado largo", "File name too long"},
    {ELOOP, "Demasiados enlaces simbólicos", "Too many levels of symbolic links"},
    {EMFILE, "Hay demasiados archivos abiertos", "Too many open files"},
    {ENFILE, "Hay demasiados archivos abiertos en el sistema", "Too many open files in system"},
    {EBUSY, "El recurso está ocupado", "Device or resource busy"},
    {ETXTBSY, "El archivo está en uso", "Text file busy"},
    {EXDEV, "No se puede mover entre discos distintos", "Invalid cross-device link"},
    {ENOMEM, "No hay memoria suficiente", "Cannot allocate memory"},
    {EINVAL, "Argumento no válido", "Invalid argument"},
};

} // namespace

QString systemReason(int errorNumber)
{
    for (const Reason& r : kReasons)
        if (r.number == errorNumber)
            return QString::fromUtf8(runtime::speaksEnglish() ? r.english : r.spanish);
    // For example, an unlisted 42 gives "System error 42" in English or "Error 42 del sistema" in
    // Spanish.
    return (runtime::speaksEnglish() ? QStringLiteral("System error %1") : QStringLiteral("Error %1 del sistema"))
        .arg(errorNumber);
}

} // namespace settings
