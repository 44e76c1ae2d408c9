/*
 * Drives wndCaptura against a live X11 session. Each test shows a PatternWindow whose client area
 * holds a known image and makes it the active window. It then captures one area and compares the
 * result with that pattern or with the root window's pixels. The client rectangle and frame
 * extents are read from the server, so the expected sizes and offsets come from the window manager
 * rather than from Qt.
 */
#include "captura/wnd_captura.h"
#include "platform/automation/errors.h"
#include "platform/capture/testing/pattern_window.h"
#include "platform/capture/testing/x11_session.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace capture::testing;
using captura::wndCaptura;

class CapturaOnX11 : public ::testing::Test {
protected:
    PatternWindow window{QSize(180, 130)};
    wndCaptura control;
    QRect client;
    QMargins extents;

    void SetUp() override
    {
        ASSERT_TRUE(showActive(window, window.pattern()));
        const auto id = static_cast<std::uint32_t>(window.winId());
        client = clientRectOf(id);
        extents = frameExtents(id);
        // The frame test needs nonzero extents to tell the frame apart from the client area.
        ASSERT_FALSE(extents.isNull()) << "the window manager draws no frame";
    }

    QImage capture(qint32 area)
    {
        control.setArea(area);
        try {
            control.Captura();
        } catch (const automation::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        return control.Imagen();
    }
};

TEST_F(CapturaOnX11, InteriorCapturesTheClientAreaPixelForPixel)
{
    EXPECT_EQ(capture(captura::Interior), window.pattern());
}

TEST_F(CapturaOnX11, VentanaCapturesTheWindowWithItsFrame)
{
    const QImage picture = capture(captura::Ventana);
    const QRect frame = client.marginsAdded(extents);
    ASSERT_EQ(picture.size(), frame.size());
    // The client area sits inside the frame picture at the left and top extents.
    EXPECT_EQ(picture.copy(QRect(QPoint(extents.left(), extents.top()), client.size())), window.pattern());
    EXPECT_EQ(picture, rootPixels(frame));
}

TEST_F(CapturaOnX11, PantallaCapturesTheWholeScreen)
{
    const QImage picture = capture(captura::Pantalla);
    ASSERT_EQ(picture.size(), QSize(800, 600));
    EXPECT_EQ(picture.copy(client), window.pattern());
    EXPECT_EQ(picture, rootPixels(QRect(0, 0, 800, 600)));
}

TEST_F(CapturaOnX11, APartOfTheWindowOffTheScreenComesOutBlack)
{
    window.move(-60, 200);
    ASSERT_TRUE(waitUntil([&] { return clientRectOf(static_cast<std::uint32_t>(window.winId())).left() < 0; }));
    client = clientRectOf(static_cast<std::uint32_t>(window.winId()));
    const QRect visible = client & QRect(0, 0, 800, 600);
    // This waits until the server shows the visible part of the pattern, so the capture does not
    // read a half-drawn window.
    ASSERT_TRUE(
        waitUntil([&] { return rootPixels(visible) == window.pattern().copy(visible.translated(-client.topLeft())); }));

    const QImage picture = capture(captura::Interior);
    ASSERT_EQ(picture.size(), client.size());
    QImage expected = window.pattern();
    // Columns left of screen x 0 are off the screen. With client.left() at -55, for example, the
    // first 55 columns of the expected image are painted black.
    QPainter(&expected).fillRect(QRect(QPoint(0, 0), QSize(-client.left(), client.height())), Qt::black);
    EXPECT_EQ(picture, expected);
}

TEST_F(CapturaOnX11, AnAreaOutsideTheListGivesAZeroSizePicture)
{
    // An area one past the last value and a negative one both reach Captura's default case.
    EXPECT_TRUE(capture(3).size().isNull());
    EXPECT_TRUE(capture(-1).size().isNull());
}

} // namespace
