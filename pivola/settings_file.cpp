/*
 * Turns the six settings into the CR LF lines of pivola.ini and back. Writing quotes the group,
 * writes numbers as quoted text with a sign or blank in front, and writes Booleans as #TRUE# or
 * #FALSE#. Reading strips each line's first and last character and parses the value by its
 * position.
 */
#include "pivola/settings_file.h"

#include "platform/settings/text_lines.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

namespace pivola {
namespace {

QString numberLine(int value)
{
    // For example, -3 gives "-3" and 1 gives " 1", quotes included.
    return QStringLiteral("\"%1%2\"").arg(value < 0 ? QStringLiteral("-") : QStringLiteral(" ")).arg(std::abs(value));
}

QString booleanLine(bool value) { return value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); }

std::optional<bool> readBoolean(const QString& text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // Any other text that parses as a number counts as true when nonzero: "-1" is true and "0" is
    // false.
    const double number = word.toDouble(&ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

} // namespace

int leadingWholeNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[ \\t]*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto match = number.match(text);
    if (!match.hasMatch())
        return 0;
    // nearbyint follows the default rounding mode, half to even: "2.5" gives 2 and "3.5" gives 4.
    // Values beyond the int range are clamped to its ends.
    const double value = std::nearbyint(match.captured(1).toDouble());
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::optional<QByteArray> formatSettings(const SettingsValues& values, QString* error)
{
    QChar bad;
    auto bytes
        = settings::crlfText({QLatin1Char('"') + values.defaultGroup + QLatin1Char('"'), numberLine(values.abandon),
                              numberLine(values.reportErrors), numberLine(values.startMinimized),
                              booleanLine(values.individual), booleanLine(values.collective)},
                             &bad);
    // error is written only when the caller passed one; bad names the first character the code
    // page refused.
    if (!bytes && error)
        *error = QStringLiteral("El grupo por defecto «%1» contiene el carácter «%2», que no se puede guardar en el "
                                "fichero de configuración PIVOLA.INI.")
                     .arg(values.defaultGroup, bad);
    return bytes;
}

SettingsLines parseSettings(QByteArrayView bytes)
{
    const QStringList lines = settings::textLines(bytes);

    SettingsLines out;
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 6); ++i) {
        const QString& line = lines.at(i);
        // A line shorter than two characters gives an empty value. That reads as 0 for the numbers
        // and as unset for the Booleans.
        const QString value = line.size() >= 2 ? line.mid(1, line.size() - 2) : QString();
        switch (i) {
        case 0: out.defaultGroup = value; break;
        case 1: out.abandon = leadingWholeNumber(value); break;
        case 2: out.reportErrors = leadingWholeNumber(value); break;
        case 3: out.startMinimized = leadingWholeNumber(value); break;
        case 4: out.individual = readBoolean(value); break;
        case 5: out.collective = readBoolean(value); break;
        }
    }
    return out;
}

} // namespace pivola
