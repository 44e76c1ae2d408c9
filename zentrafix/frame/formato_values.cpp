/*
 * Converts the designer's values between their on-screen and stored forms. Font sizes go between
 * numbers and regional text, with the allowed range checked. Template text goes between the row's
 * CR LF line ends and the edit box's LF.
 */
#include "zentrafix/frame/formato_values.h"

#include "zentrafix/printing/text_columns.h"

#include "platform/print/printer_fonts.h"
#include "platform/runtime/regional_number.h"

#include <algorithm>

namespace zentrafix::formato {

QStringList sizeList(const QString& fontName)
{
    QStringList sizes;
    for (double taken : print::printerFontSizes(fontName))
        if (taken > 0)
            sizes << sizeText(taken);
    // The sort is on the text, not the number.
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

QString sizeText(double points) { return runtime::CStr(points, runtime::Precision::Single); }

std::optional<double> sizeFromText(const QString& text)
{
    // "9,75" or "9.75": a size has no thousands.
    const std::optional<double> size = fontSizeFromText(text);
    // The negated comparison also refuses NaN.
    if (!size || !(*size > 0) || *size > print::kMaxFontSize)
        return std::nullopt;
    return size;
}

QString badSizeMessage(const QString& typed)
{
    return QStringLiteral("\"%1\" no es un tamaño de letra válido: escriba un número mayor que 0 y no mayor que %2, "
                          "o elíjalo de la lista.")
        .arg(typed.trimmed(), sizeText(print::kMaxFontSize));
}

QString boxText(const QString& templateText)
{
    QString text = templateText;
    // CR LF is replaced first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb". Lone CRs are then
    // turned into LFs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString templateText(const QString& boxText)
{
    QString text = boxText;
    // Every LF becomes CR LF, so templateText(boxText(t)) gives back CR LF text.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace zentrafix::formato
