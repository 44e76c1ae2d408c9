#include "zentrafix/billing/figure_controls.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace zentrafix {

namespace {

// A cut figure's tooltip is the whole figure; a whole one shows none.
bool showWholeFigure(QWidget* control, QEvent* event, bool cut, const QString& figure)
{
    if (event->type() != QEvent::ToolTip || !cut)
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), figure, control);
    return true;
}

} // namespace

FigureLabel::FigureLabel(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

// As the label lays out its text: inside the frame and margin, the indent on the aligned side
// (half an "x" with a frame and no indent set).
QRect FigureLabel::textRoom() const
{
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indentation = indent();
    if (indentation < 0 && frameWidth())
        indentation = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (indentation > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indentation);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indentation);
    }
    return r;
}

int FigureLabel::widthShowing(const QString& sample) const
{
    return fontMetrics().horizontalAdvance(sample) + width() - textRoom().width();
}

void FigureLabel::paintEvent(QPaintEvent* event)
{
    const QRect room = textRoom();
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QString cut = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&p, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), cut, foregroundRole());
}

bool FigureLabel::event(QEvent* event)
{
    if (showWholeFigure(this, event, fontMetrics().horizontalAdvance(text()) > textRoom().width(), text()))
        return true;
    return QLabel::event(event);
}

FigureBox::FigureBox(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight); }

// As the box lays out its text: inside its frame and text margins, 2 pixels in from each side.
QRect FigureBox::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    return r.adjusted(2, 0, -2, 0);
}

// The box scrolls its text, showing the end, once this passes its room: the text and the
// cursor's pixel.
int FigureBox::widthUsed(const QString& text) const { return fontMetrics().horizontalAdvance(text) + 1; }

int FigureBox::widthShowing(const QString& sample) const { return widthUsed(sample) + width() - textRoom().width(); }

void FigureBox::paintEvent(QPaintEvent* event)
{
    const QRect room = textRoom();
    if (widthUsed(text()) <= room.width()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    // The leftmost digits that fit, placed where the box places a text of theirs that fits.
    const QFontMetrics m = fontMetrics();
    const QString cut = m.elidedText(text(), Qt::ElideRight, room.width() - widthUsed(QString()));
    const QRect contents = room.adjusted(-2, 0, 2, 0);
    const int height = std::max(m.boundingRect(cut).height(), m.height());
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    const int left = room.x() + room.width() - 1 - widthUsed(cut);
    p.setClipRect(contents);
    p.setPen(palette().text().color());
    p.drawText(QPoint(left, top + m.ascent()), cut);
}

bool FigureBox::event(QEvent* event)
{
    if (showWholeFigure(this, event, widthUsed(text()) > textRoom().width(), text()))
        return true;
    return QLineEdit::event(event);
}

} // namespace zentrafix
