/*
 * Keeps the standard text of each status code and the last failure text an entry point reported.
 * An Error made from a code alone takes its text from describe(), and both what() and message()
 * carry it.
 */
#include "platform/automation/errors.h"

namespace automation {
namespace {
// Process-wide and empty until setLastEntryPointError() is first called; each call replaces the
// previous text.
QString g_lastEntryPointError;
}

Error::Error(HResult code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message)
{}

Error::Error(HResult code) : Error(code, describe(code)) {}

QString describe(HResult code)
{
    switch (code) {
    case S_OK: return QStringLiteral("Correcto.");
    case S_FALSE: return QStringLiteral("Correcto (falso).");
    case E_POINTER: return QStringLiteral("La variable de objeto no está establecida.");
    case E_ACCESSDENIED: return QStringLiteral("Acceso denegado.");
    case E_INVALIDARG: return QStringLiteral("Argumento no válido.");
    case CLASS_E_CLASSNOTAVAILABLE: return QStringLiteral("La biblioteca no ofrece esa clase.");
    case REGDB_E_CLASSNOTREG: return QStringLiteral("Clase no registrada.");
    case CO_E_CLASSSTRING: return QStringLiteral("Identificador de clase no válido o no registrado.");
    case CO_E_DLLNOTFOUND: return QStringLiteral("No se encuentra la biblioteca del componente.");
    case CO_E_ERRORINDLL: return QStringLiteral("La biblioteca del componente no es válida.");
    case SELFREG_E_CLASS: return QStringLiteral("No se pudo registrar la clase.");
    case DISP_E_MEMBERNOTFOUND: return QStringLiteral("El objeto no admite esta propiedad o método.");
    case DISP_E_TYPEMISMATCH: return QStringLiteral("No coinciden los tipos.");
    // Same text as DISP_E_MEMBERNOTFOUND, so a host sees one message whether a name or an
    // identifier was not found.
    case DISP_E_UNKNOWNNAME: return QStringLiteral("El objeto no admite esta propiedad o método.");
    case DISP_E_EXCEPTION: return QStringLiteral("Error en la llamada al objeto.");
    case DISP_E_OVERFLOW: return QStringLiteral("Desbordamiento.");
    case DISP_E_BADPARAMCOUNT: return QStringLiteral("El número de argumentos no es válido.");
    }
    // Codes without a case here, E_FAIL among them, fall through to this text with the code as
    // eight zero-padded hex digits of its unsigned bits: 0x1234 gives 00001234, E_FAIL gives
    // 80004005.
    return QStringLiteral("Error no especificado (0x%1).").arg(quint32(code), 8, 16, QLatin1Char('0'));
}

QString lastEntryPointError() { return g_lastEntryPointError; }

void setLastEntryPointError(const QString& message) { g_lastEntryPointError = message; }

} // namespace automation
