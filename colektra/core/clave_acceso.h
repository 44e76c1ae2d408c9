#pragma once
#include <QByteArray>
#include <QString>

namespace colektra {

struct RegistroConfiguracion;

// The access password: at most 10 characters; blanks at either end never count, letter
// case does. It is never kept: the configuration record holds a mark in its password field
// and, after the record in colektra.cfg, a salted PBKDF2-HMAC-SHA256 hash of it.
inline constexpr int kAnchoClaveAcceso = 10;

// The password without blanks at either end.
QString recortarClave(const QString& clave);

// True when a password is set.
bool hayClaveAcceso(const RegistroConfiguracion& registro);

// True when the typed text is the password; with no password set, when it is blank.
bool claveAccesoCorrecta(const RegistroConfiguracion& registro, const QString& tecleada);

// Sets the password in the record (not yet in the file); a blank one removes it.
void establecerClaveAcceso(RegistroConfiguracion& registro, const QString& nueva);

// A new salted hash of the trimmed password, and the check of a typed text against one.
// A hash whose rounds lie outside a quarter to twice those of new hashes never matches.
QByteArray crearHuella(const QString& clave);
bool huellaCorresponde(const QByteArray& huella, const QString& tecleada);

// The number of PBKDF2 rounds of new hashes (each hash keeps its own). Tests lower it.
int iteracionesClave();
void establecerIteracionesClave(int iteraciones);

} // namespace colektra
