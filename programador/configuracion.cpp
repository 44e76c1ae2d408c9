#include "programador/configuracion.h"

#include "platform/forms/data_folder.h"
#include "platform/runtime/cp1252.h"
#include "programador/time_entry.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace programador {
namespace {

// A number line as the controls take it: its leading number rounded to an integer
// (halves to even), nothing when it is out of the control's range.
std::optional<int> numberLine(const QString& line, int min, int max)
{
    const double v = leadingNumber(line);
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
    const auto path = runtime::toCp1252(config.rutaFoto, &bad);
    if (!path) {
        if (error)
            *error = QStringLiteral("La ruta del fichero de captura contiene el carácter «%1», que no se puede "
                                    "guardar en el fichero de configuración.")
                         .arg(bad);
        return std::nullopt;
    }
    QByteArray bytes;
    bytes += '"' + *path + "\"\r\n";
    bytes += QByteArray::number(config.realizarCaptura) + "\r\n";
    bytes += QByteArray::number(config.tipoCaptura) + "\r\n";
    return bytes;
}

ConfiguracionLeida parseConfiguracion(const QByteArray& bytes)
{
    ConfiguracionLeida result;
    int n = 1;
    qsizetype pos = 0;
    while (pos < bytes.size() && n <= 3) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        QString line = runtime::fromCp1252(QByteArrayView(bytes).sliced(pos, end - pos));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r')
            ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;

        if (line.size() >= 2)
            line = line.mid(1, line.size() - 2);
        switch (n) {
        case 1: result.rutaFoto = line; break;
        case 2: result.realizarCaptura = numberLine(line, 0, 1); break;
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
    if (path.isEmpty())
        return QStringLiteral("No se puede crear la carpeta de datos del programa.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return file.errorString();
    return {};
}

std::optional<ConfiguracionLeida> readConfiguracion(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return parseConfiguracion(bytes);
}

} // namespace programador
