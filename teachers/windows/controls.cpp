/*
 * Places the small window controls in twips and draws them. setTwipsGeometry converts a twips
 * rectangle to pixels, places the widget, and stores both the twips and the geometry it took as
 * properties. The twips readers return the exact values set until the widget moves or resizes, and
 * after that they convert its pixels back. Label keeps its colours in its palette; with eliding
 * on, it paints a too-wide single-line text itself and puts the whole text in its tool tip. Shape
 * and Line paint from their stored fields and let mouse events pass through them.
 */
#include "teachers/windows/controls.h"

#include "platform/forms/twips.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace teachers {

// The low byte is red, the next green and the third blue, and the top byte is ignored: 0x0080FF
// gives red 255, green 128, blue 0.
QColor vbColor(unsigned colorRef) { return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF); }

namespace {

// The twips a widget was placed at, kept beside the pixels they round to, so that reading
// a place back gives the twips that were set while the widget has not moved since.
const char* const kTwipsProperty = "twipsGeometry";
const char* const kPixelsProperty = "twipsPixels";

// The stored twips count only while the geometry equals the pixels recorded when they were set.
// Otherwise each pixel value is converted back, and rounding can make that differ from the twips
// first given.
QRect placedTwips(const QWidget* widget)
{
    const QVariant twips = widget->property(kTwipsProperty);
    if (twips.isValid() && widget->property(kPixelsProperty).toRect() == widget->geometry())
        return twips.toRect();
    const QRect px = widget->geometry();
    return {forms::pixelsToTwips(px.x()), forms::pixelsToTwips(px.y()), forms::pixelsToTwips(px.width()),
            forms::pixelsToTwips(px.height())};
}

} // namespace

void setTwipsGeometry(QWidget* widget, int left, int top, int width, int height)
{
    const QRect px = forms::twipsRect(left, top, width, height);
    widget->setGeometry(px);
    widget->setProperty(kTwipsProperty, QRect(left, top, width, height));
    // This stores geometry() as read back, not px, so placedTwips compares against the geometry
    // the widget actually took after setGeometry.
    widget->setProperty(kPixelsProperty, widget->geometry());
}

int leftTwips(const QWidget* widget) { return placedTwips(widget).x(); }
int topTwips(const QWidget* widget) { return placedTwips(widget).y(); }
int widthTwips(const QWidget* widget) { return placedTwips(widget).width(); }
int heightTwips(const QWidget* widget) { return placedTwips(widget).height(); }

QFont sansSerifFont(double points, bool bold)
{
    QFont f;
    // Qt tries the families in this order and uses the first one installed; the style hint picks a
    // face when none of them is.
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont serifFont(double points, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Serif"), QStringLiteral("Nimbus Roman"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Label

Label::Label(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // This applies the default black-on-white opaque look before any setter runs.
    restyle();
}

void Label::setForeColor(const QColor& color)
{
    fore_ = color;
    restyle();
}

void Label::setBackColor(const QColor& color)
{
    back_ = color;
    restyle();
}

void Label::setBackOpaque(bool opaque)
{
    opaque_ = opaque;
    restyle();
}

void Label::setSingleBorder(bool border)
{
    border_ = border;
    setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

Label* Label::copyLook(QWidget* parent) const
{
    auto* copy = new Label(parent);
    copy->setObjectName(objectName());
    copy->setForeColor(fore_);
    copy->setBackColor(back_);
    copy->setBackOpaque(opaque_);
    copy->setSingleBorder(border_);
    copy->setAlignment(alignment());
    copy->setFont(font());
    copy->setElideEnd(elide_);
    // The pointer is copied only when it was set on this label, so a label that inherits its
    // parent's cursor leaves the copy inheriting too. The text is not copied.
    if (testAttribute(Qt::WA_SetCursor))
        copy->setCursor(cursor());
    return copy;
}

void Label::restyle()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, fore_);
    p.setColor(QPalette::Window, back_);
    setPalette(p);
    // The Window colour is filled only when the label is opaque; a transparent label shows its
    // parent behind it.
    setAutoFillBackground(opaque_);
}

void Label::setElideEnd(bool elide)
{
    elide_ = elide;
    update();
}

bool Label::textCut() const
{
    // A text counts as cut only when eliding is on, it has no line break, and it is wider than the
    // contents less the margin on both sides. With contents 100 px wide and a margin of 2, any
    // text wider than 96 px is cut.
    return elide_ && !text().contains(QLatin1Char('\n'))
        && fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

QString Label::shownText() const
{
    if (!textCut())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

QString Label::shownToolTip() const
{
    if (!textCut())
        return toolTip();
    // When the text is cut, the full text comes first and any tool tip follows on the next line; a
    // blank tool tip gives the text alone.
    return toolTip().trimmed().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
}

bool Label::event(QEvent* event)
{
    // When the text is not cut, the tool tip event falls through to QLabel, which shows the plain
    // tool tip.
    if (event->type() == QEvent::ToolTip && textCut()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shownToolTip(), this);
        return true;
    }
    return QLabel::event(event);
}

void Label::paintEvent(QPaintEvent* event)
{
    if (!textCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // This is the same margin-reduced area that textCut measures against, so the elided text fits
    // where it is drawn.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    p.drawText(area, int(alignment()) | Qt::TextSingleLine, shownText());
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release inside the label. A drag that leaves the label
    // before release emits nothing.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // The signal is emitted only after QLabel has handled the release.
    if (click)
        emit clicked();
}

// Shape

Shape::Shape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Shape::setBorderColor(const QColor& color)
{
    if (border_ == color)
        return;
    border_ = color;
    update();
}

void Shape::setBorderWidth(int pixels)
{
    width_ = pixels;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, width_));
    p.setBrush(Qt::NoBrush);
    const qreal half = width_ / 2.0;
    // The rectangle is inset by half the pen so the stroke lies inside the widget. The corner
    // radius is a sixth of the shorter side: 396×146 with width 2 gives 394×144 and a radius of
    // 24.
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    const qreal radius = std::min(r.width(), r.height()) / 6.0;
    p.drawRoundedRect(r, radius, radius);
}

// Line

Line::Line(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void Line::setLineWidth(int pixels)
{
    width_ = pixels;
    place();
}

void Line::place()
{
    const QPoint a(forms::twipsToPixels(x1_), forms::twipsToPixels(y1_));
    const QPoint b(forms::twipsToPixels(x2_), forms::twipsToPixels(y2_));
    // The box grows by half the pen width, rounded up, on every side, so a horizontal or vertical
    // line of zero extent still gets a drawable area. Width 1 gives 1 px on each side.
    const int half = (width_ + 1) / 2;
    setGeometry(QRect(a, b).normalized().adjusted(-half, -half, half, half));
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(color_, width_, Qt::SolidLine, Qt::FlatCap));
    // The points are in parent pixels, so the widget's position is subtracted to bring them into
    // the coordinates that place() set.
    const QPoint origin = pos();
    const QPoint a = QPoint(forms::twipsToPixels(x1_), forms::twipsToPixels(y1_)) - origin;
    const QPoint b = QPoint(forms::twipsToPixels(x2_), forms::twipsToPixels(y2_)) - origin;
    p.drawLine(a, b);
}

// Picture

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setPicture(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    // A null pixmap draws nothing.
    if (pixmap_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), pixmap_);
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Only the release is checked: a left release inside the picture emits clicked, whatever
    // button was pressed.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Timer

void Timer::setEnabled(bool on)
{
    if (on)
        start();
    else
        stop();
}

} // namespace teachers
