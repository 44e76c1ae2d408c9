/*
 * Reads and writes the three-line settings file: the quoted capture path, the capture check value
 * and the capture type index. formatConfiguracion and parseConfiguracion convert between
 * Configuracion and bytes, and writeConfiguracion and readConfiguracion add the whole-file input
 * and output around them.
 */
#include "programador/configuracion.h"

#include "platform/forms/data_folder.h"
#include "platform/settings/text_lines.h"
#include "platform/settings/whole_file.h"
#include "programador/time_entry.h"

#include <cmath>

namespace programador {
namespace {

// A number line as the controls take it: its leading number rounded to an integer
// (halves to even), nothing when it is out of the control's range.
std::optional<int> numberLine(const QString& line, int min, int max)
{
    const double v = leadingNumber(line);
    // The range is tested on the double before any conversion, so huge values and NaN never reach
    // int. With 0 to 2, a value of 2.7 passes here but rounds to 3 and is refused below, while 2.5
    // rounds to 2 in the default rounding mode.
    if (!(v > min - 1.0 && v < max + 1.0))
        return std::nullopt;
    const int n = int(std::nearbyint(v));
    if (n < min || n > max)
        return std::nullopt;
    return n;
}

} // namespace

QString configPath()
{
    const QString folder = forms::dataFolder(QStringLiteral("programador"));
    if (folder.isEmpty())
        return {};
    return forms::findFileNoCase(folder, QString::fromLatin1(kConfigFileName));
}

std::optional<QByteArray> formatConfiguracion(const Configuracion& config, QString* error)
{
    QChar bad;
    const auto bytes
        = settings::crlfText({QLatin1Char('"') + config.rutaFoto + QLatin1Char('"'),
                              QString::number(config.realizarCaptura), QString::number(config.tipoCaptura)},
                             &bad);
    if (!bytes && error)
        *error = QStringLiteral("La ruta del fichero de captura contiene el carácter «%1», que no se puede "
                                "guardar en el fichero de configuración.")
                     .arg(bad);
    return bytes;
}

ConfiguracionLeida parseConfiguracion(const QByteArray& bytes)
{
    ConfiguracionLeida result;
    int n = 1;
    for (QString line : settings::textLines(bytes)) {
        // Only the first three lines count; the rest of the file is ignored.
        if (n > 3)
            break;
        // Drops the first and last characters of any line at least two long, which takes the
        // quotes off the path; a one-digit number line is kept whole.
        if (line.size() >= 2)
            line = line.mid(1, line.size() - 2);
        switch (n) {
        case 1: result.rutaFoto = line; break;
        case 2: result.realizarCaptura = numberLine(line, 0, 2); break;
        case 3: result.tipoCaptura = numberLine(line, 0, 2); break;
        }
        ++n;
    }
    return result;
}

QString writeConfiguracion(const QString& path, const Configuracion& config)
{
    QString error;
    const auto bytes = formatConfiguracion(config, &error);
    if (!bytes)
        return error;
    // The text is checked before the path, so an unsavable character is reported even when there
    // is no data folder.
    if (path.isEmpty())
        return QStringLiteral("No se puede crear la carpeta de datos del programa.");
    QString reason;
    if (!settings::writeWholeFile(path, *bytes, &reason))
        return reason;
    return {};
}

std::optional<ConfiguracionLeida> readConfiguracion(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = settings::readWholeFile(path, error);
    if (!bytes)
        return std::nullopt;
    return parseConfiguracion(*bytes);
}

} // namespace programador
