/*
 * Tests the exclusion-area editor frmArea against a 160 by 120 snapshot saved to a temporary file.
 * Drags on its picture are simulated by calling the mouse handlers directly. Each drag must leave
 * exactly one rectangle unwatched in the ExcludeMask and store that rectangle in the
 * ExclusionArea. The box must be drawn on the canvas and shown again after reopening, and a
 * missing or broken snapshot must not load. SetUp saves the snapshot and opens a fresh editor. The
 * editor deletes the file when it closes, so the tests save it again before each reopen.
 */
#include "platform/settings/whole_file.h"
#include "sentrova/detection/exclude_mask.h"
#include "sentrova/detection/exclusion_area.h"
#include "sentrova/detection/snapshot.h"
#include "sentrova/testing/fakes.h"
#include "sentrova/windows/frm_area.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using sentrova::testing::grayFrame;

// The pixels the mask leaves out, as a rectangle x1, y1, x2, y2 (ends excluded); the
// whole mask is checked to be that rectangle and nothing else.
struct Rect {
    int x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
}

// Starts from an inverted box (x1 = w, x2 = 0), so the first unwatched pixel sets all four edges
// and each later one only widens the box. If the count of unwatched pixels differs from the box's
// area, they are not one filled rectangle and the test fails. A mask with no unwatched pixel gives
// {0, 0, 0, 0}.
Rect excluded(const ExcludeMask& mask, int w, int h)
{
    Rect r{w, h, 0, 0};
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!mask.watched(x, y)) {
                r = Rect{std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x + 1), std::max(r.y2, y + 1)};
                ++count;
            }
    if (count == 0)
        return Rect{0, 0, 0, 0};
    EXPECT_EQ(count, (r.x2 - r.x1) * (r.y2 - r.y1)) << "the excluded pixels are not one rectangle";
    return r;
}

class FrmAreaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("s.bmp");
    ExclusionArea area;
    ExcludeMask mask;
    std::unique_ptr<frmArea> editor;

    void SetUp() override
    {
        mask.resize(160, 120);
        QString reason;
        ASSERT_TRUE(saveSnapshot(grayFrame(160, 120, [](int x, int) { return x; }), file, &reason))
            << reason.toStdString();
        open();
    }

    void open()
    {
        editor = std::make_unique<frmArea>(file, area, mask, nullptr);
        ASSERT_TRUE(editor->loadSnapshot());
        editor->Timer1->stop(); // the tests move the pointer themselves
    }

    // Sends a press, a move to the midpoint, a move to the end and a release, in the order a real
    // drag produces them; drag({20, 30}, {60, 70}) passes through (40, 50).
    void drag(QPointF from, QPointF to)
    {
        editor->Picture1_MouseDown(from);
        editor->Picture1_MouseMove((from + to) / 2);
        editor->Picture1_MouseMove(to);
        editor->Picture1_MouseUp(to);
    }

    QRgb at(int x, int y) const { return editor->Picture1->canvas.pixel(x, y); }
};

TEST_F(FrmAreaTest, ADragInAnyDirectionExcludesTheRectangleBetweenItsCorners)
{
    EXPECT_EQ(editor->Picture1->size(), QSize(160, 120));
    EXPECT_EQ(editor->windowTitle(), "Exclude Area");
    EXPECT_EQ(editor->Command1->y(), 121);

    struct Case {
        const char* what;
        QPointF from, to;
        Rect excluded;
    };
    // A corner past the right or bottom edge clamps to the last column and row (175 gives 159),
    // while exactly 160 or 120 is kept. Negative values clamp to 0. A fractional x of 12.5 gives
    // 12 and 13.5 gives 14, as rounding half to even would.
    const std::vector<Case> cases = {
        {"upper left to lower right", {20, 30}, {60, 70}, {20, 30, 60, 70}},
        {"lower right to upper left", {60, 70}, {20, 30}, {20, 30, 60, 70}},
        {"lower left to upper right", {20, 70}, {60, 30}, {20, 30, 60, 70}},
        {"upper right to lower left", {60, 30}, {20, 70}, {20, 30, 60, 70}},
        {"past the right and bottom edges: the last column and row", {100, 80}, {175, 130}, {100, 80, 159, 119}},
        {"exactly at the width and height: up to the last column and row", {100, 80}, {160, 120}, {100, 80, 160, 120}},
        {"left of and above the picture: from 0", {30, 40}, {-12, -3}, {0, 0, 30, 40}},
        {"a corner at x = 12.5 is 12, at 13.5 is 14", {12.5, 10}, {13.5, 20}, {12, 10, 14, 20}},
        {"press and release at one place: nothing excluded", {50, 50}, {50, 50}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        drag(c.from, c.to);
        EXPECT_EQ(excluded(mask, 160, 120), c.excluded) << c.what;
        EXPECT_FALSE(editor->Dragging);
        // Only a drag that excluded something is compared with the stored area; the zero-size
        // case's area is not checked.
        if (c.excluded.x2 > 0) {
            EXPECT_EQ((Rect{area.AreaX1, area.AreaY1, area.AreaX2, area.AreaY2}), c.excluded) << c.what;
        }
        // Column W and row H of the mask stay unwatched.
        EXPECT_FALSE(mask.watched(160, 0));
        EXPECT_FALSE(mask.watched(0, 120));
    }
}

TEST_F(FrmAreaTest, TheBoxIsDrawnAndShownAgainUntilCleared)
{
    const QRgb green = qRgb(0, 255, 0);
    drag({20, 30}, {60, 70});
    EXPECT_EQ(at(20, 30), green);
    EXPECT_EQ(at(60, 70), green);
    EXPECT_EQ(at(40, 30), green);
    // (40, 50) lies inside the box, so the box is only an outline, not a filled rectangle.
    EXPECT_NE(at(40, 50), green);
    EXPECT_EQ(editor->Label1->text(), "x: 60");
    EXPECT_EQ(editor->Label2->text(), "y: 70");

    // A new press clears the earlier box.
    editor->Picture1_MouseDown({100, 100});
    EXPECT_NE(at(20, 30), green);
    editor->Picture1_MouseUp({100, 100});
    EXPECT_EQ(at(100, 100), green); // the one-pixel box

    // Reopened, the editor shows the last box; after Clear only the pixel at (0, 0).
    drag({20, 30}, {60, 70});
    editor->close();
    // Closing the editor removes the snapshot file, so a new snapshot is saved before each reopen.
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_TRUE(saveSnapshot(grayFrame(160, 120, [](int x, int) { return x; }), file, nullptr));
    open();
    EXPECT_EQ(at(20, 30), green);
    editor->Command1_Click();
    EXPECT_EQ(area.AreaX2, 0);
    EXPECT_EQ(excluded(mask, 160, 120), (Rect{0, 0, 0, 0}));
    EXPECT_NE(at(20, 30), green);
    editor->close();
    ASSERT_TRUE(saveSnapshot(grayFrame(160, 120, [](int x, int) { return x; }), file, nullptr));
    open();
    EXPECT_EQ(at(0, 0), green);
    EXPECT_NE(at(1, 0), green);
    EXPECT_NE(at(0, 1), green);
}

TEST_F(FrmAreaTest, ThePointerIsClampedToThePicture)
{
    struct Case {
        double x, y;
        double px;
        int py;
    };
    // clampPointer keeps x as a fraction but rounds y to a whole number: x 12.5 stays 12.5 while y
    // 12.5 becomes 12 and y 13.5 becomes 14. Values past the size clamp to one less than the size,
    // and values equal to the size are kept.
    for (const Case c : {Case{161, 121, 159, 119}, Case{160, 120, 160, 120}, Case{-1, -5, 0, 0},
                         Case{12.5, 12.5, 12.5, 12}, Case{40, 13.5, 40, 14}}) {
        const PointerSample p = clampPointer(c.x, c.y, 160, 120);
        EXPECT_EQ(p.x, c.px) << c.x;
        EXPECT_EQ(p.y, c.py) << c.y;
    }
}

// A missing file and a file whose bytes are not a picture must both make loadSnapshot return
// false.
TEST_F(FrmAreaTest, AnUnreadableSnapshotIsNotOpened)
{
    editor.reset();
    QFile::remove(file);
    frmArea missing(file, area, mask, nullptr);
    EXPECT_FALSE(missing.loadSnapshot());
    ASSERT_TRUE(settings::writeWholeFile(file, QByteArray("BM not a picture"), nullptr));
    frmArea broken(file, area, mask, nullptr);
    EXPECT_FALSE(broken.loadSnapshot());
}

} // namespace
