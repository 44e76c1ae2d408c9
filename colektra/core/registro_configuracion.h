#pragma once
#include "colektra/core/texto_fijo.h"
#include "platform/runtime/currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace colektra {

// All user settings of the program, in the order colektra.cfg holds them.
struct RegistroConfiguracion {
    TextoFijo<10> ClaveAccesoPrograma; // all blanks: no access password
    QString CarpetaFotos;              // ends in the folder separator
    TextoFijo<5> C1MonedaCompra;
    TextoFijo<5> C1MonedaMercado;
    TextoFijo<5> C2MonedaCompra;
    TextoFijo<5> C2MonedaMercado;
    runtime::Currency CFactorVC;
    runtime::Currency CFactorVM;
    qint16 CDiasCopiaSeguridad = 0; // 0: never remind
    qint16 CDiasSinCompactar = 0;
    double FechaUltimaCopia = 0; // day numbers (numero_de_dia.h)
    double FechaUltimaCompactacion = 0;
    QString ProgramaEscaneo;
    QString ProgramaBackup;
    QString VersionDatos;

    // The salted hash of the access password (clave_acceso.h), kept in colektra.cfg right
    // after the record; empty when no password is set. The password field itself then
    // holds only a mark that one is set, never the password.
    QByteArray HuellaClave;
};

// The values of a first start: photo folder inside the program folder, the reminders of
// 15 and 30 days counted from today, no scanner or backup program.
RegistroConfiguracion configuracionPorDefecto(const QString& rutaPrograma, const QDate& hoy);

// The keyless scrambling of the record's texts in the file: byte for byte, by position.
// sentido -1 scrambles, 0 unscrambles.
QByteArray Codificar(const QByteArray& texto, int sentido);

// The record as colektra.cfg holds it: texts in Windows-1252, scrambled; integers, currency
// (value x 10 000) and dates (IEEE double) little-endian; the password hash after it.
// nullopt, with the reason in *error, when a text cannot be written in that code page or a
// variable text is longer than 65 535 characters.
std::optional<QByteArray> escribirRegistro(const RegistroConfiguracion& registro, QString* error = nullptr);

enum class LecturaRegistro {
    Completa,    // the whole record, and a password hash exactly when a password is set
    Corta,       // the bytes end inside the record: the fields read are set, the others empty
    Incoherente, // a password is set without its hash, or a hash without a password
};

// Reads a record from the start of the bytes into *registro; bytes after the record that
// are no password hash (left by an earlier, longer record) are ignored.
LecturaRegistro leerRegistro(const QByteArray& bytes, RegistroConfiguracion* registro);

} // namespace colektra
