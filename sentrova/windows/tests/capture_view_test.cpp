#include "sentrova/testing/fakes.h"
#include "sentrova/windows/capture_view.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

video::Frame flat(int gray)
{
    return grayFrame(160, 120, [gray](int, int) { return gray; });
}

QColor centreOf(CaptureView& view) { return view.grab().toImage().pixelColor(80, 60); }

// Frames coming faster than the preview rate are not each painted; the last one held back
// is painted on its own; nothing is painted while the view is hidden.
TEST(CaptureViewTest, PaintsNewFramesAtThePreviewRateOnlyWhenShown)
{
    CaptureView view;
    view.setPreviewInterval(300);
    PaintCounter counter;
    view.installEventFilter(&counter);

    view.showFrame(flat(50));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(centreOf(view), QColor(50, 50, 50));

    counter.paints = 0;
    view.showFrame(flat(100)); // the first new frame since showing: painted at once
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints == 1; }, 1000));
    view.showFrame(flat(150)); // too soon after it: held back
    view.showFrame(flat(200));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints == 2; }, 3000));
    QTest::qWait(400);
    EXPECT_EQ(counter.paints, 2); // the held-back frame painted once, the last one
    EXPECT_EQ(centreOf(view), QColor(200, 200, 200));
    EXPECT_EQ(view.frame().pixel(0, 0).red, 200);
}

// A frame showing the picture already painted (the same bytes of the source) is not painted
// again, though what goes with a painting still follows it; another picture is painted.
TEST(CaptureViewTest, TheSamePictureIsNotPaintedAgain)
{
    CaptureView view;
    view.setPreviewInterval(0);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter;
    view.installEventFilter(&counter);
    int withPainting = 0;
    QObject::connect(&view, &CaptureView::paintingNewFrame, [&] { ++withPainting; });

    const video::Frame first = flat(60);
    view.showFrame(first);
    EXPECT_EQ(counter.paints, 1);
    const video::Frame again = first; // the same bytes, as a source sends an unchanged picture
    view.showFrame(again);
    view.showFrame(again);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(withPainting, 3);
    view.showFrame(flat(60)); // the same colours in other bytes: a new picture to the view
    EXPECT_EQ(counter.paints, 2);
    view.showFrame(flat(90));
    EXPECT_EQ(counter.paints, 3);
    EXPECT_EQ(centreOf(view), QColor(90, 90, 90));
}

// The view shows the frame upright, scaled to the view's size.
TEST(CaptureViewTest, ShowsTheFrameUprightAtTheViewSize)
{
    CaptureView view;
    view.setFixedSize(80, 60);
    view.showFrame(grayFrame(160, 120, [](int, int y) { return y < 60 ? 30 : 220; }));
    const QImage shown = view.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(80, 60));
    EXPECT_EQ(shown.pixelColor(40, 5), QColor(30, 30, 30));
    EXPECT_EQ(shown.pixelColor(40, 55), QColor(220, 220, 220));
}

// What the window shows, as painted into it, against what a grab of the view paints; the
// frame is drawn straight into the window's picture, here at an offset inside a parent.
TEST(CaptureViewTest, TheWindowShowsTheFrameWhereTheViewLies)
{
    QWidget window;
    window.resize(200, 160);
    auto* view = new CaptureView(&window);
    view->move(17, 9);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto gray = [](int x, int y) { return (x * 7 + y * 3) % 200 + 20; };
    view->showFrame(grayFrame(160, 120, gray));
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    ASSERT_GE(shown.width(), 17 + 160);
    for (const QPoint p :
         {QPoint(0, 0), QPoint(159, 0), QPoint(0, 119), QPoint(159, 119), QPoint(80, 60), QPoint(33, 101)})
        EXPECT_EQ(shown.pixelColor(p + QPoint(17, 9)),
                  QColor(gray(p.x(), p.y()), gray(p.x(), p.y()), gray(p.x(), p.y())))
            << p.x() << "," << p.y();
    EXPECT_EQ(view->grab().toImage().pixelColor(33, 101), shown.pixelColor(33 + 17, 101 + 9));
}

} // namespace
