/*
 * Builds a listing row from left to right in one string. The constructor lays down the margin, and
 * each chained call appends one column and returns the same object.
 */
#include "zentrafix/printing/listing_line.h"

#include "zentrafix/printing/text_columns.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/format_date.h"

namespace zentrafix {

// A negative margin counts as no margin.
ListingLine::ListingLine(int margin) : line_(std::max(0, margin), u' ') {}

ListingLine& ListingLine::text(const std::optional<QString>& value, int width, int maxLength)
{
    QString v = value.value_or(QString());
    // The default maxLength of -1 means no cut. For example, text("ABCDEFGHIJK", 10, 5) appends
    // "ABCDE" followed by five blanks.
    if (maxLength >= 0 && v.size() > maxLength)
        v.truncate(maxLength);
    line_ += padRight(v, width);
    return *this;
}

ListingLine& ListingLine::amount(const std::optional<double>& value, QStringView pattern, int width)
{
    line_ += padLeft(formatAmount(value, pattern), width);
    return *this;
}

ListingLine& ListingLine::amount(const std::optional<runtime::Currency>& value, QStringView pattern, int width)
{
    line_ += padLeft(formatAmount(value, pattern), width);
    return *this;
}

ListingLine& ListingLine::date(const std::optional<QDate>& value, int width)
{
    // An invalid date prints as blanks, just like a Null one.
    line_ += padRight(value && value->isValid() ? runtime::Format(*value, u"dd/mm/yyyy") : QString(), width);
    return *this;
}

ListingLine& ListingLine::blanks(int count)
{
    line_ += QString(std::max(0, count), u' ');
    return *this;
}

ListingLine& ListingLine::literal(const QString& text)
{
    line_ += text;
    return *this;
}

} // namespace zentrafix
