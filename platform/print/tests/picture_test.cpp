/*
 * Tests PictureSurface, which draws into an image at 15 twips per pixel and has no pages, so
 * orientation, page breaks, newPage and killDoc change nothing. The drawing test reads pixels of
 * image() to show that text, boxes, pictures and lines land where their twip coordinates point.
 */
#include "platform/print/picture_surface.h"

#include <QImage>
#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

bool anyInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

} // namespace

TEST(PictureSurface, HasNoPagesOrientationOrDocument)
{
    PictureSurface s(QSize(200, 100));
    EXPECT_FALSE(s.isPaged());
    // 200 x 100 pixels at 15 twips each gives 3000 x 1500.
    EXPECT_EQ(s.scaleWidth(), 3000);
    EXPECT_EQ(s.scaleHeight(), 1500);

    s.setOrientation(Orientation::Landscape);
    EXPECT_EQ(s.orientation(), Orientation::Portrait);
    EXPECT_EQ(s.scaleWidth(), 3000);

    for (int i = 0; i < 40; ++i) // far past the bottom: no page break
        s.print(QStringLiteral("linea"));
    EXPECT_EQ(s.page(), 1);
    EXPECT_GT(s.currentY(), s.scaleHeight());

    s.setCurrentY(300);
    s.newPage();
    EXPECT_EQ(s.page(), 1);
    EXPECT_EQ(s.currentY(), 300);
    EXPECT_TRUE(s.endDoc());
    s.killDoc();
    EXPECT_EQ(s.currentY(), 300);
    EXPECT_FALSE(s.image().isNull());
}

TEST(PictureSurface, DrawsTextLinesAndPicturesWhereTheyAreAsked)
{
    PictureSurface s(QSize(200, 200));
    s.setFontSize(12);
    s.setCurrentX(15 * 10);
    s.setCurrentY(15 * 10);
    s.print(QStringLiteral("WWW"));
    const int textRight = 10 + int(s.textWidth(QStringLiteral("WWW")) / 15);
    EXPECT_TRUE(anyInk(s.image(), QRect(10, 10, textRight - 10, 20)));
    EXPECT_FALSE(anyInk(s.image(), QRect(0, 0, 200, 8)));

    // 1500 to 2250 twips is pixels 100 to 150, so pixel 125 lies inside the filled box.
    s.box(15 * 100, 15 * 100, 15 * 150, 15 * 150, Qt::blue, true);
    EXPECT_EQ(s.image().pixelColor(125, 125), QColor(Qt::blue));

    QImage card(4, 4, QImage::Format_RGB32);
    card.fill(Qt::red);
    // Placed at 300, 2250 twips and sized 450 square, the picture covers pixels 20 to 50 across
    // and 150 to 180 down.
    s.paintPicture(card, 15 * 20, 15 * 150, 15 * 30, 15 * 30);
    EXPECT_EQ(s.image().pixelColor(35, 165), QColor(Qt::red));

    s.setDrawWidth(3);
    // A 3-pixel line on pixel row 190 leaves row 185 white.
    s.line(0, 15 * 190, 15 * 200, 15 * 190, Qt::black);
    EXPECT_EQ(s.image().pixelColor(100, 190), QColor(Qt::black));
    EXPECT_EQ(s.image().pixelColor(100, 185), QColor(Qt::white));
}
