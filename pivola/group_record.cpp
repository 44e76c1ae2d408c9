#include "pivola/group_record.h"

#include "platform/runtime/cp1252.h"

namespace pivola {
namespace {

bool appendField(QByteArray& out, const QString& text, int width, QString* error)
{
    QChar bad;
    const QString fitted = fitText(text, width);
    const auto bytes = runtime::toCp1252(fitted, &bad);
    if (!bytes) {
        if (error)
            *error = QStringLiteral("El texto «%1» contiene el carácter «%2», que no se puede guardar en el fichero de datos.")
                         .arg(trimBlanks(fitted), bad);
        return false;
    }
    out.append(*bytes);
    return true;
}

QString field(QByteArrayView bytes, qsizetype offset, int width)
{
    QByteArrayView part = offset < bytes.size() ? bytes.sliced(offset, std::min<qsizetype>(width, bytes.size() - offset)) : QByteArrayView();
    return fitText(runtime::fromCp1252(part), width);
}

} // namespace

QString fitText(const QString& text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<QByteArray> encodeRecord(const GrupoAplicaciones& record, QString* error)
{
    QByteArray out;
    out.reserve(kRecordSize);
    if (!appendField(out, record.Nombre, kGroupNameWidth, error))
        return std::nullopt;
    for (const AplicacionGrupo& app : record.Aplicaciones) {
        if (!appendField(out, app.Nombre, kEntryNameWidth, error) || !appendField(out, app.Ruta, kPathWidth, error))
            return std::nullopt;
        out.append(static_cast<char>(app.Minimizado));
    }
    return out;
}

GrupoAplicaciones decodeRecord(QByteArrayView bytes)
{
    GrupoAplicaciones record;
    record.Nombre = field(bytes, 0, kGroupNameWidth);
    for (int k = 0; k < kEntryCount; ++k) {
        const qsizetype base = kGroupNameWidth + qsizetype(k) * kEntrySize;
        AplicacionGrupo& app = record.Aplicaciones[k];
        app.Nombre = field(bytes, base, kEntryNameWidth);
        app.Ruta = field(bytes, base + kEntryNameWidth, kPathWidth);
        const qsizetype flag = base + kEntryNameWidth + kPathWidth;
        app.Minimizado = flag < bytes.size() ? static_cast<quint8>(bytes[flag]) : 0;
    }
    return record;
}

QString decodeTrimmedName(QByteArrayView bytes)
{
    return trimBlanks(runtime::fromCp1252(bytes.first(std::min<qsizetype>(kGroupNameWidth, bytes.size()))));
}

} // namespace pivola
