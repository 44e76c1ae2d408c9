#include "zentrafix/printing/text_columns.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/format_number.h"

#include <QLocale>

namespace zentrafix {

namespace {

QString withoutBareSeparator(QString text)
{
    const QString separator = QLocale().decimalPoint();
    if (text.endsWith(separator))
        text.chop(separator.size());
    if (text.isEmpty() || text == QLatin1String("-"))
        return QStringLiteral("0");
    return text;
}

} // namespace

QString padRight(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), u' ');
}

QString padLeft(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u' ') + text;
}

QString formatAmount(const std::optional<double>& value, QStringView pattern)
{
    return value ? withoutBareSeparator(runtime::Format(*value, pattern)) : QString();
}

QString formatAmount(const std::optional<runtime::Currency>& value, QStringView pattern)
{
    return value ? withoutBareSeparator(runtime::Format(*value, pattern)) : QString();
}

std::optional<double> fontSizeFromText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace zentrafix
