/*
 * Reads and writes the window position file: two lines holding left and top as whole numbers,
 * written with CR LF endings. Reading keeps the WindowPlace defaults for a file that will not
 * open, and for any line that is not a single non-zero number. Writing goes through QSaveFile, so
 * the old file is replaced only when every byte is written and the commit succeeds.
 */
#include "zentrafix/office/zentra_ini.h"

#include "platform/runtime/val.h"
#include "platform/runtime/whole_number.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace zentrafix {

namespace {

// A line that holds one decimal number and nothing else; 0 when it does not.
int twipsOf(const QByteArray& line)
{
    // Text such as "1200", "-.5" or "1.2E3" passes; anything else on the line, such as "12px",
    // fails and gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    const QString text = QString::fromLatin1(line).trimmed();
    if (!number.match(text).hasMatch())
        return 0;
    const auto whole = runtime::CLng(runtime::Val(text));
    return whole ? *whole : 0;
}

} // namespace

WindowPlace readZentraIni(const QString& path)
{
    WindowPlace place;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return place;
    const QList<QByteArray> lines = f.read(4096).split('\n');
    if (!lines.isEmpty())
        if (const int left = twipsOf(lines.value(0)))
            place.left = left;
    if (lines.size() > 1)
        if (const int top = twipsOf(lines.value(1)))
            place.top = top;
    return place;
}

bool writeZentraIni(const QString& path, const WindowPlace& place)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QByteArray::number(place.left) + "\r\n" + QByteArray::number(place.top) + "\r\n";
    if (f.write(text) != text.size())
        return false;
    return f.commit();
}

} // namespace zentrafix
