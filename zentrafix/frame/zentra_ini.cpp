/*
 * Reads and writes the two-line window position file. Reading starts from the defaults of
 * WindowPlace and replaces an edge only when its line holds a nonzero whole number. Writing joins
 * both values into CRLF text and passes the writer's reason back when the write fails.
 */
#include "zentrafix/frame/zentra_ini.h"

#include "platform/runtime/val.h"
#include "platform/runtime/whole_number.h"

#include "platform/settings/text_lines.h"
#include "platform/settings/whole_file.h"

#include <QRegularExpression>

namespace zentrafix {

namespace {

// A line that holds one decimal number and nothing else; 0 when it does not.
int twipsOf(const QString& line)
{
    // Optional sign, digits with an optional decimal part, and an optional exponent marked by e or
    // d; text such as "900 px" fails the match and gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    const QString text = line.trimmed();
    if (!number.match(text).hasMatch())
        return 0;
    const auto whole = runtime::CLng(runtime::Val(text));
    // A value that CLng cannot turn into a whole number also gives 0, so the caller keeps the
    // default.
    return whole ? *whole : 0;
}

} // namespace

WindowPlace readZentraIni(const QString& path)
{
    WindowPlace place;
    const std::optional<QByteArray> bytes = settings::readWholeFile(path, nullptr);
    if (!bytes)
        return place;
    const QStringList lines = settings::textLines(*bytes);
    if (!lines.isEmpty())
        if (const int left = twipsOf(lines.value(0)))
            place.left = left;
    if (lines.size() > 1)
        if (const int top = twipsOf(lines.value(1)))
            place.top = top;
    return place;
}

QString writeZentraIni(const QString& path, const WindowPlace& place)
{
    QString reason;
    if (!settings::writeWholeFile(path, *settings::crlfText({QString::number(place.left), QString::number(place.top)}),
                                  &reason))
        return reason;
    return {};
}

} // namespace zentrafix
