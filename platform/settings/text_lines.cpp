/*
 * Splits text into lines at CR LF, LF or a lone CR, decodes each line from Windows-1252, and
 * encodes lines back into Windows-1252 bytes, each ended by CR LF.
 */
#include "platform/settings/text_lines.h"

#include "platform/runtime/cp1252.h"

namespace settings {

QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines << bytes.sliced(start, i - start);
            // A CR followed by LF counts as one end: for "a\r\nb" the CR at 1 skips two bytes, so
            // no empty line falls between a and b.
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A trailing end adds no empty line: "a\n" gives one line.
    if (start < bytes.size())
        lines << bytes.sliced(start);
    return lines;
}

QStringList textLines(QByteArrayView bytes)
{
    QStringList lines;
    for (const QByteArrayView line : splitLines(bytes))
        lines << runtime::fromCp1252(line);
    return lines;
}

std::optional<QByteArray> crlfText(const QStringList& lines, QChar* refused)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        // The first line the code page refuses stops the whole text.
        const std::optional<QByteArray> encoded = runtime::toCp1252(line, refused);
        if (!encoded)
            return std::nullopt;
        bytes += *encoded + "\r\n";
    }
    return bytes;
}

} // namespace settings
