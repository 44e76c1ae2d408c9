#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace programador {

// The settings file, kept in the program's data folder (the name is the system's own).
inline constexpr char kConfigFileName[] = "Programamdor.cfg";

// The capture options, as the window holds them. The shutdown time is never stored.
struct Configuracion {
    QString rutaFoto;        // path of the capture file
    int realizarCaptura = 1; // 1 when a capture is taken before the shutdown
    int tipoCaptura = 0;     // list index of the capture type
};

// What a settings file gave: one value a line, each missing when the file ends before
// its line or the control would refuse it (a check value or a list index outside 0 to 2).
// A check value of 2 (the old dimmed check) takes a capture as 1 does.
struct ConfiguracionLeida {
    std::optional<QString> rutaFoto;
    std::optional<int> realizarCaptura;
    std::optional<int> tipoCaptura;
};

// Full path of the settings file; empty when the data folder cannot be made.
QString configPath();

// The file's bytes: the quoted path, then the two numbers, each line ended by CR LF, in
// Windows-1252. Nothing, with *error, when the path holds a character that code page lacks.
std::optional<QByteArray> formatConfiguracion(const Configuracion& config, QString* error);
ConfiguracionLeida parseConfiguracion(const QByteArray& bytes);

// Writes the whole file or nothing; empty on success, otherwise what went wrong.
QString writeConfiguracion(const QString& path, const Configuracion& config);
// Nothing, with *error, when the file exists but cannot be read.
std::optional<ConfiguracionLeida> readConfiguracion(const QString& path, QString* error);

} // namespace programador
