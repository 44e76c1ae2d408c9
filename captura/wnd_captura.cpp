/*
 * Implements the capture control. Area is stored unchecked, persisted through a property bag, and
 * turned by Captura into a rectangle that the Desktop supplies. The Desktop's pixels for that
 * rectangle go into pbImagen_, which Imagen returns. desktop_ always points at a Desktop: the
 * session's by default, or one given through setDesktop. The widget keeps a fixed square size in
 * twips.
 */
#include "captura/wnd_captura.h"

#include "captura/identity.h"
#include "platform/automation/errors.h"
#include "platform/automation/property_bag.h"
#include "platform/capture/desktop.h"
#include "platform/forms/twips.h"

#include <QResizeEvent>

#include <limits>

namespace captura {
namespace {

// Initial size of the picture that holds the captures, in twips.
constexpr int kPictureWidthTwips = 1572;
constexpr int kPictureHeightTwips = 612;

// Captura computes edges and sizes in 64 bits, so a sum of two 32-bit values can be tested here.
// For example, left 2147483600 plus width 100 gives 2147483700, which fails.
bool fitsInt32(qint64 v) { return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max(); }

// The constructor and resizeEvent both use this, so they agree on the size.
QSize controlSize() { return forms::twipsToPixels(identity::kSizeTwips, identity::kSizeTwips); }

} // namespace

wndCaptura::wndCaptura(QWidget* parent) : QWidget(parent), desktop_(&capture::systemDesktop())
{
    setObjectName(QString::fromLatin1(identity::kClassName));
    setFixedSize(controlSize());
    // Until the first capture, Imagen returns this blank picture in the palette's button colour.
    pbImagen_ = QImage(forms::twipsToPixels(kPictureWidthTwips, kPictureHeightTwips), QImage::Format_RGB32);
    pbImagen_.fill(palette().color(QPalette::Button));
}

wndCaptura::~wndCaptura() = default;

// A null argument restores the session's desktop, so desktop_ never becomes null.
void wndCaptura::setDesktop(capture::Desktop* desktop) { desktop_ = desktop ? desktop : &capture::systemDesktop(); }

qint32 wndCaptura::Area() const { return area_; }

void wndCaptura::setArea(qint32 area) { area_ = area; }

void wndCaptura::InitProperties() { area_ = identity::kAreaDefault; }

void wndCaptura::ReadProperties(const automation::PropertyBag& bag)
{
    // A bag without the property yields kAreaDefault.
    area_ = bag.ReadProperty(QLatin1String(identity::kPropArea), identity::kAreaDefault).toInt();
}

void wndCaptura::WriteProperties(automation::PropertyBag& bag)
{
    bag.WriteProperty(QLatin1String(identity::kPropArea), area_, identity::kAreaDefault);
}

void wndCaptura::Captura()
{
    qint64 left = 0, top = 0, right = 0, bottom = 0;
    // Only the three known areas need a readable desktop. Any other value skips the check and ends
    // as a zero-size picture even outside X11.
    if (area_ == Ventana || area_ == Interior || area_ == Pantalla) {
        const QString reason = desktop_->unavailableReason();
        if (!reason.isEmpty())
            throw automation::Error(automation::DISP_E_EXCEPTION, reason);
    }
    switch (area_) {
    case Ventana:
        // Without a foreground window all four edges stay 0, which gives width 0 and a null
        // picture below.
        if (const auto window = desktop_->foregroundWindow()) {
            left = window->frame.left();
            top = window->frame.top();
            // The right edge is one past the last column, unlike QRect::right(), so right minus
            // left is the width again.
            right = left + window->frame.width();
            bottom = top + window->frame.height();
        }
        break;
    case Interior:
        if (const auto window = desktop_->foregroundWindow()) {
            left = window->client.left();
            top = window->client.top();
            right = left + window->client.width();
            bottom = top + window->client.height();
        }
        break;
    case Pantalla: {
        const QRect screen = desktop_->screenRect();
        left = screen.left();
        top = screen.top();
        right = left + screen.width();
        bottom = top + screen.height();
        break;
    }
    default: break;
    }

    const qint64 width = right - left;
    const qint64 height = bottom - top;
    // This throws before pbImagen_ is touched, so the previous picture is kept.
    if (!fitsInt32(right) || !fitsInt32(bottom) || !fitsInt32(width) || !fitsInt32(height))
        throw automation::Error(automation::DISP_E_OVERFLOW, QStringLiteral("Desbordamiento"));
    // A default QImage is null with size 0 x 0, which is what callers see for an empty area.
    if (width <= 0 || height <= 0) {
        pbImagen_ = QImage();
        return;
    }

    QString grabError;
    QImage pixels = desktop_->grab(QRect(int(left), int(top), int(width), int(height)), &grabError);
    // On a null grab the desktop's own reason is used if it gave one; pbImagen_ is left as it was.
    if (pixels.isNull())
        throw automation::Error(automation::DISP_E_EXCEPTION,
                                grabError.isEmpty() ? QStringLiteral("No se ha podido capturar la imagen.")
                                                    : grabError);
    pbImagen_ = std::move(pixels);
}

QImage wndCaptura::Imagen() const { return pbImagen_; }

void wndCaptura::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Any resize by a host is undone. The size comparison keeps the corrective resize from being
    // repeated.
    if (event->size() != controlSize())
        resize(controlSize());
}

} // namespace captura
