/*
 * Converts a group to and from its 1800-byte record: the group name (40), then for each of the ten
 * entries its name (25), path (150) and one minimised byte, in that order. The text fields go
 * through settings::RecordWriter and RecordReader, and names are read back in Windows-1252.
 */
#include "pivola/group_record.h"

#include "platform/runtime/cp1252.h"

namespace pivola {

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only code 32 is removed: "  a b  " gives "a b".
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<QByteArray> encodeRecord(const GrupoAplicaciones& record, QString* error)
{
    settings::RecordWriter out;
    // The first field that cannot be written stops the encoding. The message names that field's
    // fitted, trimmed text and the character that was refused.
    const auto field = [&](const QString& text, int width) {
        if (out.text(text, width))
            return true;
        if (error)
            *error = QStringLiteral(
                         "El texto «%1» contiene el carácter «%2», que no se puede guardar en el fichero de datos.")
                         .arg(trimBlanks(fitText(text, width)), out.refused());
        return false;
    };
    if (!field(record.Nombre, kGroupNameWidth))
        return std::nullopt;
    for (const AplicacionGrupo& app : record.Aplicaciones) {
        if (!field(app.Nombre, kEntryNameWidth) || !field(app.Ruta, kPathWidth))
            return std::nullopt;
        out.byte(app.Minimizado);
    }
    return out.bytes();
}

GrupoAplicaciones decodeRecord(QByteArrayView bytes)
{
    settings::RecordReader in(bytes);
    GrupoAplicaciones record;
    record.Nombre = in.text(kGroupNameWidth);
    for (AplicacionGrupo& app : record.Aplicaciones) {
        app.Nombre = in.text(kEntryNameWidth);
        app.Ruta = in.text(kPathWidth);
        app.Minimizado = in.byte();
    }
    return record;
}

QString decodeTrimmedName(QByteArrayView bytes)
{
    // Taking at most the first 40 bytes keeps a short buffer from being read past its end.
    return trimBlanks(runtime::fromCp1252(bytes.first(std::min<qsizetype>(kGroupNameWidth, bytes.size()))));
}

} // namespace pivola
