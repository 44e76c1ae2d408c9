/*
 * Turns field values into the text a bound box or grid cell shows, and typed text back into
 * values. A FieldFormat's own functions are used when they are set; otherwise the defaults here
 * apply.
 */
#include "platform/forms/field_text.h"

#include <QLocale>

namespace forms {

QString defaultText(const db::Value& v)
{
    switch (v.kind()) {
    case db::Value::Double: {
        // With 15 significant digits and no grouping, 1234.5 shows as 1234.5, or as 1234,5 where
        // the locale's decimal point is a comma.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(v.toDouble(), 'g', 15);
    }
    case db::Value::Currency: {
        QString text = v.toString();
        // The currency text is taken to use '.' as its point, which is swapped for the locale's:
        // 12.50 becomes 12,50.
        const QString point = QLocale().decimalPoint();
        if (point != QLatin1String("."))
            text.replace(QLatin1Char('.'), point);
        return text;
    }
    default: return v.toString();
    }
}

QString formatValue(const FieldFormat& format, const db::Value& value)
{
    return format.format ? format.format(value) : defaultText(value);
}

db::Value parseText(const FieldFormat& format, const QString& text, db::FieldType type, bool masked)
{
    if (format.parse)
        return format.parse(text);
    const bool isText = type == db::FieldType::Text || type == db::FieldType::Memo;
    // With a mask, text made only of placeholders and literals, such as '__/__/____', counts as
    // empty.
    if (masked) {
        bool any = false;
        for (QChar c : text)
            any = any || c.isLetterOrNumber();
        if (!any)
            return isText ? db::Value(QString()) : db::Value();
    }
    // Text of spaces alone is Null for a non-text field, but a text field keeps it as typed.
    if (text.isEmpty() || (!isText && text.trimmed().isEmpty()))
        return isText ? db::Value(QString()) : db::Value();
    return db::Value(text);
}

} // namespace forms
