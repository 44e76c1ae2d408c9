/*
 * Tests the print status window, a single instance that Load creates or returns and Unload
 * releases, together with the StopPrint flag and the progress picture. The tests share that static
 * window and flag, so each one unloads the window before it ends, and the second also resets the
 * flag for whatever runs next.
 */
#include "printora/frm_status.h"
#include "printora/progress_picture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace printora;

TEST(StatusWindow, OneWindowWithItsControlsPlacedOnTheScreen)
{
    frmStatus& status = frmStatus::Load();
    EXPECT_EQ(&frmStatus::Load(), &status);
    EXPECT_EQ(frmStatus::loaded(), &status);
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Print Status"));
    // 3345 x 1170 twips, wider only where the system font needs it for the page line
    EXPECT_EQ(status.height(), 78);
    EXPECT_GE(status.width(), 223);
    // Any widening beyond 223 pixels goes wholly to the progress bar and half of it to the
    // button's left edge, which keeps the button centred: a width of 233 gives extra 10, a bar 179
    // wide and the button at x 93.
    const int extra = status.width() - 223;
    EXPECT_GE(
        status.lblPageCount->width(),
        status.lblPageCount->fontMetrics().horizontalAdvance(QStringLiteral("Printing page 32767, please wait ...")));
    EXPECT_EQ(status.lblPageCount->text(), QStringLiteral("Printing page , please wait ..."));
    EXPECT_EQ(status.cmdButton(0)->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(status.cmdButton(1), nullptr);
    EXPECT_EQ(status.picProgress->geometry(), QRect(48, 24, 169 + extra, 17));
    EXPECT_EQ(status.lblPageCount->geometry().topLeft(), QPoint(48, 8));
    EXPECT_EQ(status.cmdButton(0)->geometry(), QRect(88 + extra / 2, 48, 73, 25));
    EXPECT_FALSE(status.Image1->pixmap().isNull());
    EXPECT_EQ(status.Timer1->interval(), 5000);
    EXPECT_FALSE(status.windowFlags() & Qt::WindowCloseButtonHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(status.x(), screen.left() + (screen.width() - status.width()) / 2);
    // The window sits centred across the screen and a quarter of the spare height down; on a
    // 1080-pixel screen with top 0 that is int(1002 * 0.25) = 250.
    EXPECT_EQ(status.y(), screen.top() + int((screen.height() - 78) * 0.25));

    status.showPage(3);
    EXPECT_EQ(status.lblPageCount->text(), QStringLiteral("Printing page 3, please wait ..."));
    EXPECT_FALSE(status.isVisible());
    status.ShowForm();
    EXPECT_TRUE(status.isVisible());
    EXPECT_TRUE(status.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(status.close()); // it goes when the print ends

    frmStatus::Unload();
    EXPECT_EQ(frmStatus::loaded(), nullptr);
}

TEST(StatusWindow, CancelSetsTheFlagThatTheNextLoadClears)
{
    frmStatus::Load().cmdButton(0)->click();
    EXPECT_TRUE(frmStatus::StopPrint());
    frmStatus::Unload();
    // Unloading does not clear the flag; only the next Load that really loads the window does.
    EXPECT_TRUE(frmStatus::StopPrint());
    frmStatus::Load();
    EXPECT_FALSE(frmStatus::StopPrint());
    frmStatus::setStopPrint(true);
    frmStatus::Load(); // already loaded: no new load
    EXPECT_TRUE(frmStatus::StopPrint());
    frmStatus::Unload();
    // Reset so that later tests start with printing allowed.
    frmStatus::setStopPrint(false);
}

TEST(StatusWindow, ProgressFillsThePartPrinted)
{
    ProgressPicture picture;
    picture.resize(169, 17);
    picture.fillTo(0, 0);
    EXPECT_EQ(picture.filledFraction(), 0);
    picture.fillTo(25, 100);
    EXPECT_DOUBLE_EQ(picture.filledFraction(), 0.25);
    QImage image = picture.grab().toImage();
    const QColor highlight = picture.palette().color(QPalette::Highlight);
    // Five pixels into the contents lies within the first quarter, so it must be filled; the
    // midpoint is past 25 % and must not be.
    const int inside = picture.contentsRect().left() + 5;
    const int beyond = picture.contentsRect().left() + picture.contentsRect().width() / 2;
    EXPECT_EQ(image.pixelColor(inside, 8), highlight);
    EXPECT_NE(image.pixelColor(beyond, 8), highlight);
}
