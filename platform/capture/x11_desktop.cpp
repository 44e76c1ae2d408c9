/*
 * Implements the X11 desktop on Qt's own xcb connection. Each public call first asks
 * unavailableReason, which adds to the session check a check that a root window was found. Window
 * queries go to the x11 helpers. grab reads the root through QScreen, converting between root
 * pixels and Qt's logical coordinates, and leaves black whatever lies off the screen.
 */
#include "platform/capture/x11_desktop.h"

#include "platform/capture/session.h"
#include "platform/capture/x11_windows.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace capture {
namespace {

// Qt's xcb connection and the root window of the display's screen; both zero when Qt runs on
// another platform.
struct Connection {
    xcb_connection_t* xcb = nullptr;
    x11::WindowId root = 0;
};

Connection connection()
{
    Connection result;
    auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!native || !native->connection())
        return result;
    result.xcb = native->connection();

    int screenNumber = 0;
    char* host = nullptr;
    int display = 0;
    // The screen number comes from the DISPLAY variable, since a null name makes xcb_parse_display
    // read it; when it cannot be parsed, screen 0 is used.
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber) == 0)
        screenNumber = 0;
    std::free(host);

    auto it = xcb_setup_roots_iterator(xcb_get_setup(result.xcb));
    // Walks the setup's screens up to that number, keeping the first screen's root in case the
    // number lies beyond the last screen.
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it)) {
        if (i == screenNumber || result.root == 0)
            result.root = it.data->root;
        if (i == screenNumber)
            break;
    }
    return result;
}

QRect toNative(const QRect& logical, qreal factor)
{
    // Each coordinate is rounded on its own: (10, 10, 101, 50) at factor 1.5 gives (15, 15, 152,
    // 75).
    return QRect(qRound(logical.x() * factor), qRound(logical.y() * factor), qRound(logical.width() * factor),
                 qRound(logical.height() * factor));
}

} // namespace

QString X11Desktop::unavailableReason() const
{
    QString reason = currentCaptureRefusal();
    if (reason.isEmpty() && connection().root == 0)
        reason = QStringLiteral("No se puede capturar la pantalla: no hay conexión con el servidor X11.");
    return reason;
}

std::optional<WindowRects> X11Desktop::foregroundWindow() const
{
    if (!unavailableReason().isEmpty())
        return std::nullopt;
    const Connection c = connection();
    const x11::WindowId window = x11::activeWindow(c.xcb, c.root);
    if (window == 0)
        return std::nullopt;
    return x11::windowRects(c.xcb, c.root, window);
}

QRect X11Desktop::screenRect() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !unavailableReason().isEmpty())
        return {};
    return toNative(screen->geometry(), screen->devicePixelRatio());
}

QImage X11Desktop::grab(const QRect& rect, QString* error) const
{
    const QString reason = unavailableReason();
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return {};
    }
    // An empty request gives a null image and leaves the error untouched, unlike a refusal.
    if (rect.isEmpty())
        return {};

    QImage out(rect.size(), QImage::Format_RGB32);
    out.fill(Qt::black);

    const Connection c = connection();
    // Clipped to the root: (-10, -6, 30, 20) on an 800x600 root becomes (0, 0, 20, 14), and
    // anything outside stays black.
    const QRect part = rect & x11::rootRect(c.xcb, c.root);
    if (part.isEmpty())
        return out;

    // Grabbing from the root window takes root coordinates as they are; Qt scales them
    // by the screen's factor, so hand it logical ones.
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal factor = screen->devicePixelRatio();
    const QRect logical(qRound(part.x() / factor), qRound(part.y() / factor), qRound(part.width() / factor),
                        qRound(part.height() / factor));
    const QPixmap grabbed = screen->grabWindow(c.root, logical.x(), logical.y(), logical.width(), logical.height());
    if (grabbed.isNull()) {
        if (error)
            *error = QStringLiteral("No se ha podido leer la imagen de la pantalla.");
        return {};
    }
    QImage pixels = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    // Rounding to logical coordinates and back can miss part's size by a pixel, so the image is
    // rescaled to fit exactly.
    if (pixels.size() != part.size())
        pixels = pixels.scaled(part.size());

    QPainter painter(&out);
    // Source mode copies the pixels as they are instead of blending them over the black fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(part.topLeft() - rect.topLeft(), pixels);
    return out;
}

} // namespace capture
