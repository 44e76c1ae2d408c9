/*
 * Compares what the system desktop reports with what an independent X connection reads, under the
 * X desktop that x11_session sets up. It covers the active window's client and frame rectangles,
 * the focus fallback once _NET_ACTIVE_WINDOW is deleted, and grabs of the whole screen, of a
 * rectangle partly off it and of an empty one.
 */
#include "platform/capture/desktop.h"
#include "platform/capture/testing/pattern_window.h"
#include "platform/capture/testing/x11_session.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace capture::testing;

class DesktopX11 : public ::testing::Test {
protected:
    capture::Desktop& desktop = capture::systemDesktop();
};

TEST_F(DesktopX11, TheActiveWindowGivesItsClientAreaAndItsFrame)
{
    ASSERT_TRUE(desktop.unavailableReason().isEmpty()) << desktop.unavailableReason().toStdString();
    PatternWindow window(QSize(160, 120));
    ASSERT_TRUE(showActive(window, window.pattern()));
    const auto id = static_cast<std::uint32_t>(window.winId());

    const auto rects = desktop.foregroundWindow();
    ASSERT_TRUE(rects.has_value());
    EXPECT_EQ(rects->client, clientRectOf(id));
    const QMargins extents = frameExtents(id);
    // The frame check needs a window manager that publishes frame extents; without them the frame
    // would just equal the client area and prove nothing.
    ASSERT_FALSE(extents.isNull()) << "the window manager draws no frame";
    EXPECT_EQ(rects->frame, rects->client.marginsAdded(extents));
}

TEST_F(DesktopX11, WithoutTheActiveWindowPropertyTheFocusIsClimbedToItsTopLevelWindow)
{
    PatternWindow window(QSize(140, 100));
    auto* child = new QWidget(&window);
    child->setGeometry(20, 20, 40, 30);
    // WA_NativeWindow gives the child an X window of its own, so the focus can be put on a window
    // that is not top-level.
    child->setAttribute(Qt::WA_NativeWindow);
    ASSERT_TRUE(showActive(window, window.pattern()));
    const auto id = static_cast<std::uint32_t>(window.winId());
    const auto childId = static_cast<std::uint32_t>(child->winId());
    ASSERT_NE(childId, id);

    // With _NET_ACTIVE_WINDOW gone and the focus on the child, the desktop has to climb from the
    // child up to the top-level window to report the same rectangles.
    ASSERT_TRUE(deleteRootProperty("_NET_ACTIVE_WINDOW"));
    ASSERT_TRUE(setInputFocus(childId));
    ASSERT_EQ(activeWindowProperty(), 0u);

    const auto rects = desktop.foregroundWindow();
    ASSERT_TRUE(rects.has_value());
    EXPECT_EQ(rects->client, clientRectOf(id));
    EXPECT_EQ(rects->frame, rects->client.marginsAdded(frameExtents(id)));
}

TEST_F(DesktopX11, AGrabReadsTheScreenAndBlackensWhatLiesOutsideIt)
{
    PatternWindow window(QSize(100, 80));
    ASSERT_TRUE(showActive(window, window.pattern()));

    const QRect screen = desktop.screenRect();
    EXPECT_EQ(screen, QRect(0, 0, 800, 600));
    QString error;
    const QImage whole = desktop.grab(screen, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(whole, rootPixels(screen));

    // The rectangle starts 10 pixels left of and 6 above the screen, so of its 30x20 only the
    // lower right 20x14 is on screen, drawn at (10, 6) over black.
    const QRect corner(-10, -6, 30, 20);
    const QImage partly = desktop.grab(corner, &error);
    ASSERT_EQ(partly.size(), corner.size());
    QImage expected(corner.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter(&expected).drawImage(10, 6, rootPixels(QRect(0, 0, 20, 14)));
    EXPECT_EQ(partly, expected);

    // A zero-width rectangle gives a null image, not a black one.
    EXPECT_TRUE(desktop.grab(QRect(0, 0, 0, 5), &error).isNull());
}

} // namespace
