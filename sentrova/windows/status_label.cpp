/*
 * Paints the label's text on one line, showing newlines as " | " and eliding on the right to the
 * contents width. The height it reports is one font line plus margins, so long or multi-line text
 * never grows the window. The full text, with its own line breaks, appears as a tool tip only when
 * the painted text differs from it.
 */
#include "sentrova/windows/status_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace sentrova {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QString StatusLabel::shownText() const
{
    QString line = text();
    line.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
}

namespace {
int oneLine(const QLabel& label)
{
    const QMargins m = label.contentsMargins();
    return label.fontMetrics().height() + m.top() + m.bottom() + 2 * label.margin();
}
} // namespace

// The width stays QLabel's own, but the height is one line whatever the text holds.
QSize StatusLabel::sizeHint() const { return {QLabel::sizeHint().width(), oneLine(*this)}; }

QSize StatusLabel::minimumSizeHint() const { return {0, oneLine(*this)}; }

bool StatusLabel::event(QEvent* event)
{
    // The tool tip also appears for short text that has newlines, because replacing them makes
    // shownText differ. Returning true keeps QLabel from handling the tool tip itself.
    if (event->type() == QEvent::ToolTip) {
        // The whole text when it does not fit.
        const QString shown = shownText();
        if (shown != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void StatusLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace sentrova
