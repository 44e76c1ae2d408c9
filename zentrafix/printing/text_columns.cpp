#include "zentrafix/printing/text_columns.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/format_number.h"

#include <QLocale>

namespace zentrafix {

namespace {

// The pattern as amounts are shown under it: its last integer place always shows a digit,
// and money has two decimal places that always show. (Amount patterns hold digit places,
// commas and one point; no literal text or sections.)
QString shownPattern(QStringView pattern, bool money)
{
    QString p = pattern.toString();
    const qsizetype point = p.indexOf(u'.');
    for (qsizetype i = (point < 0 ? p.size() : point) - 1; i >= 0; --i) {
        if (p[i] == u'0')
            break;
        if (p[i] == u'#') {
            p[i] = u'0';
            break;
        }
    }
    if (money)
        p = (point < 0 ? p : p.left(point)) + QStringLiteral(".00");
    return p;
}

QString withoutBareSeparator(QString text)
{
    const QString separator = QLocale().decimalPoint();
    if (text.endsWith(separator))
        text.chop(separator.size());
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
    return value ? withoutBareSeparator(runtime::Format(*value, shownPattern(pattern, false))) : QString();
}

QString formatAmount(const std::optional<runtime::Currency>& value, QStringView pattern)
{
    if (!value || !value->isValid())
        return {};
    return runtime::Format(*value, shownPattern(pattern, true));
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
