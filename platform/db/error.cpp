#include "platform/db/error.h"

namespace db {

Error::Error(int number, QString description)
    : number_(number == 0 ? EngineError : number), description_(std::move(description))
{
    what_ = (QString::number(number_) + QLatin1Char(' ') + description_).toUtf8();
}

QString Error::message() const
{
    return QStringLiteral("Error:") + QString::number(number_) + QLatin1Char(' ') + description_;
}

QString errorText(int number, const QString& argument)
{
    QString text;
    switch (number) {
    case TypeMismatch: text = QStringLiteral("No coinciden los tipos de datos%1."); break;
    case Overflow: text = QStringLiteral("Desbordamiento%1."); break;
    case OutOfMemory: text = QStringLiteral("Memoria insuficiente."); break;
    case UpdateWithoutEdit: text = QStringLiteral("Update o CancelUpdate sin AddNew o Edit."); break;
    case NoCurrentRecord: text = QStringLiteral("No hay registro activo."); break;
    case DuplicateValue:
        text = QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque "
                              "crearían valores duplicados en el índice, clave principal o relación%1.");
        break;
    case FileNotFound: text = QStringLiteral("No se encuentra el archivo '%1'."); break;
    case DiskFull: text = QStringLiteral("No hay espacio suficiente en el disco%1."); break;
    case ReadOnly: text = QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura%1."); break;
    case InvalidPassword: text = QStringLiteral("Contraseña no válida%1."); break;
    case DiskOrNetworkError: text = QStringLiteral("Error de disco o de red%1."); break;
    case InvalidPath: text = QStringLiteral("'%1' no es una ruta válida."); break;
    case FileInUse: text = QStringLiteral("No se puede usar '%1'; el archivo ya está en uso."); break;
    case DatabaseDamaged:
        text = QStringLiteral("No se puede abrir la base de datos '%1'. El archivo está dañado.");
        break;
    case UnknownField:
        text = QStringLiteral("El motor de base de datos no reconoce '%1' como un nombre de campo válido.");
        break;
    case SyntaxError: text = QStringLiteral("Error de sintaxis en la consulta: %1"); break;
    case TableNotFound:
        text = QStringLiteral("El motor de base de datos no encuentra la tabla o consulta '%1'.");
        break;
    case TableExists: text = QStringLiteral("La tabla '%1' ya existe."); break;
    case FieldExists: text = QStringLiteral("No se puede definir el campo '%1' más de una vez."); break;
    case InvalidBookmark: text = QStringLiteral("Marcador no válido."); break;
    case FieldTooSmall:
        text = QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó agregar.");
        break;
    case FieldNotUpdatable: text = QStringLiteral("No se puede actualizar el campo '%1'."); break;
    case RecordDeleted: text = QStringLiteral("Registro eliminado."); break;
    case RelatedRecordsExist:
        text = QStringLiteral("No se puede eliminar o modificar el registro porque otra tabla contiene registros relacionados%1.");
        break;
    case RelatedRecordRequired:
        text = QStringLiteral("No se puede agregar o modificar el registro porque se necesita un registro relacionado%1.");
        break;
    case DatabaseExists: text = QStringLiteral("La base de datos '%1' ya existe."); break;
    case RecordLocked: text = QStringLiteral("No se pudo actualizar; bloqueado actualmente por otra sesión%1."); break;
    case InvalidOperation: text = QStringLiteral("La operación no es válida para este tipo de objeto%1."); break;
    case ItemNotFound: text = QStringLiteral("Elemento no encontrado en esta colección: '%1'."); break;
    case RequiredFieldNull:
        text = QStringLiteral("El campo '%1' no puede contener un valor nulo porque su propiedad Requerido está establecida en True.");
        break;
    case ValidationRule: text = QStringLiteral("Uno o más valores no están permitidos por la regla de validación%1."); break;
    case UnrecognizedFormat:
        text = QStringLiteral("Formato de base de datos '%1' no reconocido.");
        break;
    case ObjectClosed: text = QStringLiteral("El objeto no es válido o ya no está abierto."); break;
    case CriteriaTypeMismatch:
        text = QStringLiteral("No coinciden los tipos de datos en la expresión de criterios%1.");
        break;
    case NotAnIndex: text = QStringLiteral("'%1' no es un índice en esta tabla."); break;
    case InvalidArgument: text = QStringLiteral("Argumento no válido%1."); break;
    case CompactionFailed: text = QStringLiteral("No se pudo compactar la base de datos%1."); break;
    default: text = QStringLiteral("Error del motor de base de datos%1."); break;
    }
    if (!text.contains(QLatin1String("%1")))
        return text;
    // Texts whose argument is optional take it as a trailing clause.
    const bool quoted = text.contains(QLatin1String("'%1'")) || text.endsWith(QLatin1String("%1"));
    if (!quoted && !argument.isEmpty())
        return text.arg(QStringLiteral(" (") + argument + QLatin1Char(')'));
    return text.arg(argument);
}

void raise(int number, const QString& argument)
{
    throw Error(number, errorText(number, argument));
}

} // namespace db
