/*
 * Paints a push button with its icon stacked above its caption. The style draws only the bevel,
 * because the option's text and icon are cleared first. The button then paints the icon centred at
 * the top of a 4-pixel inset, with the caption word-wrapped in the space below it.
 */
#include "zentrafix/office/column_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zentrafix {

ColumnButton::ColumnButton(const QIcon& icon, const QString& caption, QWidget* parent) : QPushButton(icon, caption, parent)
{
    setIconSize(QSize(32, 32));
}

QSize ColumnButton::sizeHint() const { return QSize(80, 76); }

void ColumnButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);

    // While the button is pressed, icon and caption move one pixel right and down.
    const int shift = isDown() ? 1 : 0;
    const QRect inner = rect().adjusted(4 + shift, 4 + shift, -4 + shift, -4 + shift);
    const QSize is = iconSize();
    const QRect iconRect(inner.center().x() - is.width() / 2, inner.top(), is.width(), is.height());
    icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QRect textRect(inner.left(), iconRect.bottom() + 3, inner.width(), inner.bottom() - iconRect.bottom() - 3);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace zentrafix
