#include "captura/identity.h"
#include "captura/wnd_captura.h"
#include "platform/capture/desktop.h"
#include "platform/forms/twips.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using captura::wndCaptura;

// A desktop with a known foreground window and screen; a grab gives a picture whose
// every pixel encodes its screen position, so the rectangle read can be checked.
class FakeDesktop : public capture::Desktop {
public:
    QString refusal;
    std::optional<capture::WindowRects> window = capture::WindowRects{QRect(100, 50, 220, 160), QRect(104, 72, 212, 134)};
    QRect screen{0, 0, 1024, 768};
    mutable std::vector<QRect> grabs;

    QString unavailableReason() const override { return refusal; }
    std::optional<capture::WindowRects> foregroundWindow() const override { return window; }
    QRect screenRect() const override { return screen; }
    QImage grab(const QRect& rect, QString*) const override
    {
        grabs.push_back(rect);
        QImage image(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                image.setPixel(x, y, positionColor(rect.x() + x, rect.y() + y));
        return image;
    }
    static QRgb positionColor(int x, int y) { return qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4 | (y >> 8)) & 0xff); }
};

class CapturaControl : public ::testing::Test {
protected:
    FakeDesktop desktop;
    wndCaptura control;
    void SetUp() override { control.setDesktop(&desktop); }
};

TEST_F(CapturaControl, StartsWithAreaZeroAndABlankPictureOfTheInitialSize)
{
    EXPECT_EQ(control.Area(), captura::Ventana);
    const QImage blank = control.Imagen();
    EXPECT_EQ(blank.size(), QSize(105, 41));
    EXPECT_EQ(blank.pixel(0, 0), blank.pixel(104, 40));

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
        QString error;
        ASSERT_TRUE(control.Captura(&error)) << error.toStdString();
        ASSERT_EQ(desktop.grabs.back(), c.expected);
        const QImage picture = control.Imagen();
        ASSERT_EQ(picture.size(), c.expected.size());
        EXPECT_EQ(picture.pixel(0, 0), FakeDesktop::positionColor(c.expected.left(), c.expected.top()));
        EXPECT_EQ(picture.pixel(c.expected.width() - 1, c.expected.height() - 1),
                  FakeDesktop::positionColor(c.expected.right(), c.expected.bottom()));
    }
}

TEST_F(CapturaControl, AWindowBeyondTheScreenEdgeIsReadFromWhereItStands)
{
    desktop.window = capture::WindowRects{QRect(-8, -8, 1040, 784), QRect(-4, 20, 1032, 752)};
    control.setArea(captura::Ventana);
    ASSERT_TRUE(control.Captura());
    EXPECT_EQ(desktop.grabs.back(), QRect(-8, -8, 1040, 784));
    EXPECT_EQ(control.Imagen().size(), QSize(1040, 784));
}

TEST_F(CapturaControl, OtherAreasAndAMissingWindowGiveAZeroSizePicture)
{
    desktop.refusal = QStringLiteral("no se puede");  // other areas do not even ask the desktop
    for (qint32 area : {3, -1, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}) {
        SCOPED_TRACE(area);
        control.setArea(area);
        EXPECT_EQ(control.Area(), area);
        QString error;
        EXPECT_TRUE(control.Captura(&error)) << error.toStdString();
        EXPECT_TRUE(control.Imagen().size().isNull());
    }

    desktop.refusal.clear();
    desktop.window.reset();
    for (qint32 area : {captura::Ventana, captura::Interior}) {
        control.setArea(area);
        EXPECT_TRUE(control.Captura());
        EXPECT_TRUE(control.Imagen().size().isNull());
    }
    desktop.window = capture::WindowRects{QRect(10, 10, 50, 40), QRect(15, 30, 0, 0)};
    control.setArea(captura::Interior);
    EXPECT_TRUE(control.Captura());
    EXPECT_TRUE(control.Imagen().size().isNull());
    EXPECT_TRUE(desktop.grabs.empty());
}

TEST_F(CapturaControl, OutsideX11TheCaptureFailsWithTheReasonAndKeepsThePreviousPicture)
{
    control.setArea(captura::Interior);
    ASSERT_TRUE(control.Captura());
    const QImage previous = control.Imagen();

    desktop.refusal = QStringLiteral("La sesión gráfica es Wayland.");
    for (qint32 area : {captura::Ventana, captura::Interior, captura::Pantalla}) {
        control.setArea(area);
        QString error;
        EXPECT_FALSE(control.Captura(&error));
        EXPECT_EQ(error, desktop.refusal);
        EXPECT_EQ(control.Imagen(), previous);
    }
}

TEST_F(CapturaControl, ARectangleThatOverflowsThirtyTwoBitsFails)
{
    desktop.window = capture::WindowRects{QRect(std::numeric_limits<int>::max() - 5, 0, 10, 10), QRect()};
    control.setArea(captura::Ventana);
    QString error;
    EXPECT_FALSE(control.Captura(&error));
    EXPECT_EQ(error, "Desbordamiento");
}

TEST(CapturaSystemDesktop, OffscreenACaptureIsRefusedWithAClearMessage)
{
    wndCaptura control;
    control.setArea(captura::Pantalla);
    QString error;
    EXPECT_FALSE(control.Captura(&error));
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
