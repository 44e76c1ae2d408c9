/*
 * Turns error numbers into texts in the program's language and throws them as db::Error. Each
 * number has a Spanish and an English text in one table. errorText picks a text and fills its %1
 * slot, and raise throws an Error built from the result. The helpers at the end map an errno from
 * making a file to DiskFull, ReadOnly or a disk error that carries the system's reason.
 */
#include "platform/db/error.h"
#include "platform/runtime/program_language.h"
#include "platform/settings/language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace db {

namespace {

// One table row: an error number and its text in each language, as UTF-8 with at most one %1 slot.
struct Description {
    int number;
    const char* spanish;
    const char* english;
};

// %1 is the argument: quoted, or at the end, where the text names it; elsewhere an optional
// clause that is left out when there is no argument.
constexpr Description kDescriptions[] = {
    {TypeMismatch, "No coinciden los tipos de datos%1.", "Type mismatch%1."},
    {Overflow, "Desbordamiento%1.", "Overflow%1."},
    {OutOfMemory, "Memoria insuficiente.", "Out of memory."},
    {UpdateWithoutEdit, "Update o CancelUpdate sin AddNew o Edit.", "Update or CancelUpdate without AddNew or Edit."},
    {NoCurrentRecord, "No hay registro activo.", "No current record."},
    {DuplicateValue,
     "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores duplicados en "
     "el índice, clave principal o relación%1.",
     "The changes you requested to the table were not successful because they would create duplicate values in "
     "the index, primary key, or relationship%1."},
    {FileNotFound, "No se encuentra el archivo '%1'.", "Could not find file '%1'."},
    {DiskFull, "No hay espacio suficiente en el disco%1.", "Not enough space on disk%1."},
    {ReadOnly, "No se puede actualizar. La base de datos o el objeto es de sólo lectura%1.",
     "Cannot update. Database or object is read-only%1."},
    {InvalidPassword, "Contraseña no válida%1.", "Not a valid password%1."},
    {DiskOrNetworkError, "Error de disco o de red%1.", "Disk or network error%1."},
    {InvalidPath, "'%1' no es una ruta válida.", "'%1' is not a valid path."},
    {FileInUse, "No se puede usar '%1'; el archivo ya está en uso.", "Could not use '%1'; file already in use."},
    {DatabaseDamaged, "No se puede abrir la base de datos '%1'. El archivo está dañado.",
     "Cannot open database '%1'. The file is damaged."},
    {UnknownField, "El motor de base de datos no reconoce '%1' como un nombre de campo válido.",
     "The database engine does not recognize '%1' as a valid field name."},
    {SyntaxError, "Error de sintaxis en la consulta: %1", "Syntax error in query: %1"},
    {TableNotFound, "El motor de base de datos no encuentra la tabla o consulta '%1'.",
     "The database engine could not find the table or query '%1'."},
    {TableExists, "La tabla '%1' ya existe.", "Table '%1' already exists."},
    {FieldExists, "No se puede definir el campo '%1' más de una vez.", "Cannot define field '%1' more than once."},
    {InvalidBookmark, "Marcador no válido.", "Not a valid bookmark."},
    {FieldTooSmall, "El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó agregar.",
     "The field '%1' is too small to accept the amount of data you attempted to add."},
    {FieldNotUpdatable, "No se puede actualizar el campo '%1'.", "Cannot update field '%1'."},
    {RecordDeleted, "Registro eliminado.", "Record is deleted."},
    {RelatedRecordsExist,
     "No se puede eliminar o modificar el registro porque otra tabla contiene registros relacionados%1.",
     "The record cannot be deleted or changed because another table includes related records%1."},
    {RelatedRecordRequired, "No se puede agregar o modificar el registro porque se necesita un registro relacionado%1.",
     "You cannot add or change a record because a related record is required%1."},
    {DatabaseExists, "La base de datos '%1' ya existe.", "Database '%1' already exists."},
    {RecordLocked, "No se pudo actualizar; bloqueado actualmente por otra sesión%1.",
     "Could not update; currently locked by another session%1."},
    {InvalidOperation, "La operación no es válida para este tipo de objeto%1.",
     "Operation is not supported for this type of object%1."},
    {ItemNotFound, "Elemento no encontrado en esta colección: '%1'.", "Item not found in this collection: '%1'."},
    {RequiredFieldNull,
     "El campo '%1' no puede contener un valor nulo porque su propiedad Requerido está establecida en True.",
     "The field '%1' cannot contain a Null value because the Required property for this field is set to True."},
    {ValidationRule, "Uno o más valores no están permitidos por la regla de validación%1.",
     "One or more values are prohibited by the validation rule%1."},
    {UnrecognizedFormat, "Formato de base de datos '%1' no reconocido.", "Unrecognized database format '%1'."},
    {ObjectClosed, "El objeto no es válido o ya no está abierto.", "Object is invalid or no longer set."},
    {CriteriaTypeMismatch, "No coinciden los tipos de datos en la expresión de criterios%1.",
     "Data type mismatch in criteria expression%1."},
    {NotAnIndex, "'%1' no es un índice en esta tabla.", "'%1' is not an index in this table."},
    {InvalidArgument, "Argumento no válido%1.", "Invalid argument%1."},
    {CompactionFailed, "No se pudo compactar la base de datos%1.", "The database could not be compacted%1."},
    {EngineError, "Error del motor de base de datos%1.", "Database engine error%1."},
};

// A linear search. An unknown number gets EngineError's text, and the recursion ends because
// EngineError has a row.
const Description& descriptionOf(int number)
{
    for (const Description& d : kDescriptions)
        if (d.number == number)
            return d;
    return descriptionOf(EngineError);
}

} // namespace

// Number 0 is stored as EngineError, so no Error carries 0. what_ keeps the number and the
// description as UTF-8, separated by one space.
Error::Error(int number, QString description)
    : number_(number == 0 ? EngineError : number), description_(std::move(description))
{
    what_ = (QString::number(number_) + QLatin1Char(' ') + description_).toUtf8();
}

QString Error::message() const
{
    // "Error:" is joined directly to the number, with no space between them.
    return QStringLiteral("Error:") + QString::number(number_) + QLatin1Char(' ') + description_;
}

QString errorText(int number, const QString& argument)
{
    const Description& d = descriptionOf(number);
    const QString text = QString::fromUtf8(runtime::speaksEnglish() ? d.english : d.spanish);
    // A text without %1 ignores the argument.
    if (!text.contains(QLatin1String("%1")))
        return text;
    // Texts whose argument is optional take it as a trailing clause.
    const bool quoted = text.contains(QLatin1String("'%1'")) || text.endsWith(QLatin1String("%1"));
    if (!quoted && !argument.isEmpty())
        return text.arg(QStringLiteral(" (") + argument + QLatin1Char(')'));
    return text.arg(argument);
}

QString inProgramLanguage(const char* spanish, const char* english)
{
    return QString::fromUtf8(runtime::speaksEnglish() ? english : spanish);
}

// This always throws, so code after a call to it is reached only when no error is raised.
void raise(int number, const QString& argument) { throw Error(number, errorText(number, argument)); }

void raiseNotMade(int errorNumber, const QString& path)
{
    // A full disk or an exhausted quota becomes DiskFull with no argument.
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        raise(DiskFull);
    if (errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS) {
        // When the file does not exist, a refused create first blames a folder that cannot be
        // written. Otherwise, or when the folder is writable, the path itself is reported
        // read-only.
        if (!QFileInfo::exists(path))
            raiseIfFolderReadOnly(path);
        raise(ReadOnly, path);
    }
    raiseFileFailure(path, settings::systemReason(errorNumber));
}

void raiseIfFolderReadOnly(const QString& path)
{
    const QFileInfo info(path);
    // Making an entry in a folder needs both write and search permission, so both are tested; a
    // usable folder returns without throwing.
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) != 0)
        raise(ReadOnly,
              inProgramLanguage("no se puede escribir en la carpeta '%1'", "the folder '%1' cannot be written")
                  .arg(QDir::toNativeSeparators(info.absolutePath())));
}

void raiseFileFailure(const QString& path, const QString& reason)
{
    // The argument reads "path: reason" and is raised as DiskOrNetworkError.
    raise(DiskOrNetworkError, QStringLiteral("%1: %2").arg(path, reason));
}

} // namespace db
