/*
 * Paints a push button as a style-drawn bevel with no text or icon. The icon is then drawn centred
 * at the top and the caption word-wrapped below it. While the button is held down, both are
 * shifted one pixel to give a pressed look.
 */
#include "zentrafix/frame/column_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zentrafix {

ColumnButton::ColumnButton(const QIcon& icon, const QString& caption, QWidget* parent)
    : QPushButton(icon, caption, parent)
{
    // A 26x26 icon with a font at 80% of the inherited point size fits a caption of several lines
    // under the picture.
    setIconSize(QSize(26, 26));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    setFont(f);
}

// A fixed 80x70 hint, whatever the caption's length; a long caption wraps within it.
QSize ColumnButton::sizeHint() const { return QSize(80, 70); }

void ColumnButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Clearing text and icon makes the style draw only the button frame, so they are not painted
    // twice.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);

    // 1 while pressed: both icon and caption move one pixel right and down.
    const int shift = isDown() ? 1 : 0;
    const QRect inner = rect().adjusted(2 + shift, 3 + shift, -2 + shift, -2 + shift);
    const QSize is = iconSize();
    const QRect iconRect(inner.center().x() - is.width() / 2, inner.top(), is.width(), is.height());
    icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // The caption area starts 2 pixels below the icon and reaches the inner bottom edge; text that
    // does not fit is clipped there.
    const QRect textRect(inner.left(), iconRect.bottom() + 2, inner.width(), inner.bottom() - iconRect.bottom() - 2);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace zentrafix
