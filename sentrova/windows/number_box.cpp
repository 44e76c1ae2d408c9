/*
 * Turns a QLineEdit into a box for whole numbers. A filter owned by the box drops typed printable
 * characters other than digits, and when focus leaves it replaces the text with checkRange's
 * repair of it. checkRange sends empty or non-numeric text to the range's empty text, then values
 * below low or above high to their own texts.
 */
#include "sentrova/windows/number_box.h"

#include "platform/runtime/regional_number.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <optional>

namespace sentrova {

namespace {

std::optional<double> wholeNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Parsed by the regional number reader; a value that is not finite (NaN or infinity) counts as
    // no number.
    const std::optional<double> v = runtime::CDbl(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // Rounded to the nearest whole number in the default mode, with ties to even, so "2.5"
    // compares as 2. Only the comparisons use the rounded value; checkRange keeps the text itself.
    return std::nearbyint(*v);
}

class NumberBoxFilter final : public QObject {
public:
    // Parented to the box, so the filter is deleted together with it.
    NumberBoxFilter(QLineEdit* box, NumberRange range) : QObject(box), box_(box), range_(std::move(range)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            // Control keys (backspace, tab, enter, paste) pass; of the characters only digits.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            for (QChar c : text) {
                if (c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const QString repaired = checkRange(box_->text(), range_);
            // The text is set only when it changed, so an untouched box emits no textChanged.
            if (repaired != box_->text())
                box_->setText(repaired);
        }
        return false;
    }

private:
    QLineEdit* box_;
    NumberRange range_;
};

} // namespace

QString checkRange(const QString& text, const NumberRange& range)
{
    QString t = text;
    if (!wholeNumber(t))
        t = range.empty;
    // Each step parses t again, so a fallback text is itself checked against the limits that
    // follow. For example, an empty Text5 becomes "10", which lies within 0 to 59 and stays.
    if (const std::optional<double> v = wholeNumber(t); v && *v < range.low)
        t = range.belowLow;
    if (const std::optional<double> v = wholeNumber(t); v && *v > range.high)
        t = range.aboveHigh;
    return t;
}

void makeNumberBox(QLineEdit* box, const NumberRange& range)
{
    box->installEventFilter(new NumberBoxFilter(box, range));
}

} // namespace sentrova
