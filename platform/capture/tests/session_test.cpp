/*
 * Checks the capture session rules without an X server. A table of platform, session type and
 * Wayland-display cases goes through captureRefusal. The process's own system desktop, expected to
 * run on Qt's offscreen platform, must refuse with a reason, and give neither a foreground window
 * nor a picture.
 */
#include "platform/capture/desktop.h"
#include "platform/capture/session.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// One row of inputs to captureRefusal and what it must answer: allowed means an empty refusal,
// saysWayland means the refusal mentions Wayland.
struct SessionCase {
    const char* platform;
    const char* sessionType;
    bool waylandDisplay;
    bool allowed;
    bool saysWayland;
};

TEST(CaptureSession, OnlyAPlainX11SessionMayBeRead)
{
    // The xcb platform alone is not enough: a Wayland session type or a Wayland display each
    // brings a refusal that names Wayland, and other platforms are refused without naming it.
    const SessionCase cases[] = {
        {"xcb", "x11", false, true, false},
        {"xcb", "", false, true, false},
        {"wayland", "wayland", true, false, true},
        {"wayland-egl", "", true, false, true},
        {"xcb", "wayland", false, false, true}, // XWayland: the root shows no Wayland window
        {"xcb", "x11", true, false, true},
        {"offscreen", "x11", false, false, false},
        {"", "", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " / " + c.sessionType);
        const QString refusal = capture::captureRefusal(c.platform, c.sessionType, c.waylandDisplay);
        EXPECT_EQ(refusal.isEmpty(), c.allowed) << refusal.toStdString();
        EXPECT_EQ(refusal.contains("Wayland"), c.saysWayland) << refusal.toStdString();
    }
}

TEST(CaptureSession, WithoutX11TheSystemDesktopRefusesInsteadOfGivingAPicture)
{
    capture::Desktop& desktop = capture::systemDesktop();
    const QString reason = desktop.unavailableReason();
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_TRUE(reason.contains("offscreen"));
    EXPECT_FALSE(desktop.foregroundWindow().has_value());

    QString error;
    const QImage picture = desktop.grab(QRect(0, 0, 10, 10), &error);
    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(error, reason);
}

} // namespace
