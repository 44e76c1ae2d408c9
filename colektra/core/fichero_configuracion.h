#pragma once
#include <QDate>
#include <QString>

namespace colektra {

struct RegistroConfiguracion;

enum class CargaConfiguracion {
    Leida,    // the file held a whole record
    Creada,   // there was no file: the defaults were set and written
    NoCreada, // there was no file: the defaults were set, but writing them failed
    Ilegible, // the file is there but cannot be read
    Danada,   // the file is there but holds no whole, coherent record
};

// The photo folder (CarpetaFotos) is kept relative to the folder of the file when it lies
// inside it, so a data folder of any name can be stored; in the record it is always whole.

// Loads the record from the file at `ruta`. Without a file it sets the defaults of a first
// start and writes them. An unreadable or damaged file is never replaced by defaults; the
// record then keeps what could be read. *error gets the reason of any failure.
CargaConfiguracion cargarConfiguracion(const QString& ruta, const QString& rutaPrograma, const QDate& hoy,
                                       RegistroConfiguracion* registro, QString* error = nullptr);

// Writes the whole record into the file at `ruta`: into a temporary file that then takes
// the old one's place, readable by its owner only. On failure the old file stays as it was
// and *error gets the reason.
bool guardarConfiguracion(const QString& ruta, const RegistroConfiguracion& registro, QString* error = nullptr);

} // namespace colektra
