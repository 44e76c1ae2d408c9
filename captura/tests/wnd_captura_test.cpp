/*
 * Tests wndCaptura on its own, without a host: the fixture's control reads from a FakeDesktop that
 * records each rectangle grabbed and whose pixels encode their screen coordinates. failureOf runs
 * Captura and reduces an automation error to its message, so an empty string means success.
 * Standalone tests cover the real desktop, the fixed size and the pinned identities.
 */
#include "captura/identity.h"
#include "captura/testing/fake_desktop.h"
#include "captura/wnd_captura.h"
#include "platform/automation/errors.h"
#include "platform/forms/twips.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using captura::wndCaptura;

using captura::testing::FakeDesktop;

// Takes a capture; the message of the automation error it fails with, or empty.
QString failureOf(wndCaptura& control, automation::HResult* code = nullptr)
{
    try {
        control.Captura();
    } catch (const automation::Error& e) {
        if (code)
            *code = e.code();
        // An error with an empty message becomes "?" so that it can never read as success.
        return e.message().isEmpty() ? QStringLiteral("?") : e.message();
    }
    return {};
}

class CapturaControl : public ::testing::Test {
protected:
    // Declared before control, so it is destroyed after it and the control never points at a
    // destroyed desktop.
    FakeDesktop desktop;
    wndCaptura control;
    void SetUp() override { control.setDesktop(&desktop); }
};

TEST_F(CapturaControl, StartsWithAreaZeroAndABlankPictureOfTheInitialSize)
{
    EXPECT_EQ(control.Area(), captura::Ventana);
    const QImage blank = control.Imagen();
    // The blank picture is 105 by 41, and its opposite corners share one colour.
    EXPECT_EQ(blank.size(), QSize(105, 41));
    EXPECT_EQ(blank.pixel(0, 0), blank.pixel(104, 40));

    // InitProperties must put Area back to 0 even after it was set to 2.
    control.setArea(2);
    control.InitProperties();
    EXPECT_EQ(control.Area(), 0);
}

TEST_F(CapturaControl, EachAreaCapturesItsRectangleOfTheScreen)
{
    struct Case {
        qint32 area;
        QRect expected;
    };
    const Case cases[] = {
        {captura::Ventana, QRect(100, 50, 220, 160)},
        {captura::Interior, QRect(104, 72, 212, 134)},
        {captura::Pantalla, QRect(0, 0, 1024, 768)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        control.setArea(c.area);
        ASSERT_EQ(failureOf(control), QString());
        ASSERT_EQ(desktop.grabs.back(), c.expected);
        const QImage picture = control.Imagen();
        ASSERT_EQ(picture.size(), c.expected.size());
        // For Ventana, (100, 50) gives qRgb(100, 50, 0), and the far corner (319, 209) gives
        // qRgb(63, 209, 16), since 319 & 0xff is 63 and (319 >> 8) << 4 is 16.
        EXPECT_EQ(picture.pixel(0, 0), FakeDesktop::positionColor(c.expected.left(), c.expected.top()));
        EXPECT_EQ(picture.pixel(c.expected.width() - 1, c.expected.height() - 1),
                  FakeDesktop::positionColor(c.expected.right(), c.expected.bottom()));
    }
}

TEST_F(CapturaControl, AWindowBeyondTheScreenEdgeIsReadFromWhereItStands)
{
    // The frame sticks out 8 pixels past every edge of the 1024 by 768 screen; the grab must use
    // it unclipped.
    desktop.window = capture::WindowRects{QRect(-8, -8, 1040, 784), QRect(-4, 20, 1032, 752)};
    control.setArea(captura::Ventana);
    ASSERT_EQ(failureOf(control), QString());
    EXPECT_EQ(desktop.grabs.back(), QRect(-8, -8, 1040, 784));
    EXPECT_EQ(control.Imagen().size(), QSize(1040, 784));
}

TEST_F(CapturaControl, OtherAreasAndAMissingWindowGiveAZeroSizePicture)
{
    // Area keeps any 32-bit value as set, extremes included, and capturing with such a value is
    // not an error.
    desktop.refusal = QStringLiteral("no se puede"); // other areas do not even ask the desktop
    for (qint32 area : {3, -1, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}) {
        SCOPED_TRACE(area);
        control.setArea(area);
        EXPECT_EQ(control.Area(), area);
        EXPECT_EQ(failureOf(control), QString());
        EXPECT_TRUE(control.Imagen().size().isNull());
    }

    desktop.refusal.clear();
    // With no foreground window, Ventana and Interior succeed with a zero-size picture.
    desktop.window.reset();
    for (qint32 area : {captura::Ventana, captura::Interior}) {
        control.setArea(area);
        EXPECT_EQ(failureOf(control), QString());
        EXPECT_TRUE(control.Imagen().size().isNull());
    }
    // An empty client rectangle gives a zero-size picture without a grab; the empty grab list
    // proves that no case in this test read the desktop.
    desktop.window = capture::WindowRects{QRect(10, 10, 50, 40), QRect(15, 30, 0, 0)};
    control.setArea(captura::Interior);
    EXPECT_EQ(failureOf(control), QString());
    EXPECT_TRUE(control.Imagen().size().isNull());
    EXPECT_TRUE(desktop.grabs.empty());
}

TEST_F(CapturaControl, OutsideX11TheCaptureFailsWithTheReasonAndKeepsThePreviousPicture)
{
    control.setArea(captura::Interior);
    ASSERT_EQ(failureOf(control), QString());
    const QImage previous = control.Imagen();

    desktop.refusal = QStringLiteral("La sesión gráfica es Wayland.");
    for (qint32 area : {captura::Ventana, captura::Interior, captura::Pantalla}) {
        control.setArea(area);
        EXPECT_EQ(failureOf(control), desktop.refusal);
        // Each of the three areas fails with the refusal as its message and leaves the earlier
        // Interior picture in place.
        EXPECT_EQ(control.Imagen(), previous);
    }
}

TEST_F(CapturaControl, ARectangleThatOverflowsThirtyTwoBitsFails)
{
    desktop.window = capture::WindowRects{QRect(std::numeric_limits<int>::max() - 5, 0, 10, 10), QRect()};
    control.setArea(captura::Ventana);
    automation::HResult code = automation::S_OK;
    EXPECT_EQ(failureOf(control, &code), "Desbordamiento");
    EXPECT_EQ(code, automation::DISP_E_OVERFLOW);
}

TEST(CapturaSystemDesktop, OffscreenACaptureIsRefusedWithAClearMessage)
{
    // Without setDesktop the control reads the real desktop; in the test session it must refuse
    // with a message naming X11.
    wndCaptura control;
    control.setArea(captura::Pantalla);
    const QString error = failureOf(control);
    EXPECT_TRUE(error.contains("X11")) << error.toStdString();
}

TEST(CapturaSurface, AlwaysMeasures384By384Twips)
{
    wndCaptura control;
    const QSize fixed = forms::twipsToPixels(384, 384);
    EXPECT_EQ(control.size(), fixed);
    control.resize(200, 90);
    EXPECT_EQ(control.size(), fixed);
    control.setGeometry(5, 5, 10, 10);
    EXPECT_EQ(control.size(), fixed);
    EXPECT_EQ(wndCaptura::toolboxBitmap().size(), QSize(32, 32));
}

TEST(CapturaIdentity, MembersKeepTheirDispatchIdentifiers)
{
    using namespace captura::identity;
    EXPECT_STREQ(kProgId, "Captura.wndCaptura");
    EXPECT_EQ(kDispidArea, 0);
    EXPECT_EQ(kDispidImagen, 0x68030000);
    EXPECT_EQ(kDispidCaptura, 0x60030003);
    ASSERT_EQ(std::size(kMembers), 4u);
    EXPECT_STREQ(kMembers[3].name, "Captura");
    EXPECT_STREQ(kPropArea, "Area");
}

} // namespace
