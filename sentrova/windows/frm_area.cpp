/*
 * Runs the exclusion-area editor. A BMP snapshot is shown at full size in SnapshotPicture, which
 * forwards each mouse press, move and release to frmArea. A press starts a drag from the clamped
 * pointer, moves draw a green outline on the canvas, and the release hands both corners to
 * applyDrag, which writes the area and the mask; Clear resets both through clearArea. The canvas
 * is reloaded from the file to wipe drawn outlines, a timer keeps the X/Y labels following the
 * pointer, and closing deletes the snapshot file.
 */
#include "sentrova/windows/frm_area.h"

#include "sentrova/detection/exclude_mask.h"
#include "sentrova/detection/exclusion_area.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace sentrova {

void SnapshotPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, canvas);
}

void SnapshotPicture::mousePressEvent(QMouseEvent* event) { emit pressed(event->position()); }
void SnapshotPicture::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position()); }
void SnapshotPicture::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position()); }

frmArea::frmArea(const QString& snapshotFile, ExclusionArea& area, ExcludeMask& mask, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      file_(snapshotFile), area_(area), mask_(mask)
{
    setWindowTitle(QStringLiteral("Exclude Area"));
    setModal(false);
    Picture1 = new SnapshotPicture(this);
    Picture1->move(0, 0);
    Picture1->setCursor(Qt::CrossCursor);
    Label1 = new QLabel(QStringLiteral("X :"), this);
    Label2 = new QLabel(QStringLiteral("Y :"), this);
    Command1 = new QPushButton(QStringLiteral("Clear"), this);
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    int left = 0;
    // Four 41-by-17 controls are set 40 pixels apart, so the row ends at 161 pixels, which is the
    // least width the window is given.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Command1, Command2}) {
        w->resize(41, 17);
        w->move(left, 0);
        left += 40;
    }
    Timer1 = new QTimer(this);
    // About 24 samples a second keep the coordinates following the pointer even when no button is
    // held.
    Timer1->setInterval(41);
    connect(Timer1, &QTimer::timeout, this, &frmArea::Timer1_Timer);
    connect(Picture1, &SnapshotPicture::pressed, this, &frmArea::Picture1_MouseDown);
    connect(Picture1, &SnapshotPicture::moved, this, &frmArea::Picture1_MouseMove);
    connect(Picture1, &SnapshotPicture::released, this, &frmArea::Picture1_MouseUp);
    connect(Command1, &QPushButton::clicked, this, &frmArea::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmArea::Command2_Click);
}

frmArea::~frmArea() = default;

// Reading the file anew replaces the canvas, which erases every outline drawn on it. The file is
// read as BMP only.
bool frmArea::reload()
{
    QImage picture;
    if (!picture.load(file_, "BMP"))
        return false;
    snapshot_ = picture.convertToFormat(QImage::Format_RGB32);
    Picture1->canvas = snapshot_;
    Picture1->setFixedSize(snapshot_.size());
    Picture1->update();
    return true;
}

bool frmArea::loadSnapshot()
{
    if (!reload())
        return false;
    layoutEditor();
    Timer1->start();
    return true;
}

void frmArea::layoutEditor()
{
    const int w = snapshot_.width();
    const int h = snapshot_.height();
    for (QWidget* c : std::initializer_list<QWidget*>{Label1, Label2, Command1, Command2})
        c->move(c->x(), h + 1);
    // Example: a 160 by 120 snapshot gives a window 161 wide and 121 plus the label height tall.
    setFixedSize(std::max(w, 161), h + 1 + Label1->height());
    // The stored area is outlined again after each layout.
    drawBox(area_.AreaX1, area_.AreaY1, area_.AreaX2, area_.AreaY2);
}

// A green outline through both corners, as far as it lies on the picture.
void frmArea::drawBox(int x1, int y1, int x2, int y2)
{
    QImage& c = Picture1->canvas;
    constexpr QRgb green = qRgb(0, 255, 0);
    auto put = [&c](int x, int y) {
        // Points off the picture are skipped, so a drag past its edge still draws the part of the
        // outline that lies on it.
        if (x >= 0 && y >= 0 && x < c.width() && y < c.height())
            c.setPixel(x, y, green);
    };
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int x = left; x <= right; ++x) {
        put(x, top);
        put(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        put(left, y);
        put(right, y);
    }
    Picture1->update();
}

void frmArea::samplePointer(QPointF at)
{
    const PointerSample p = clampPointer(at.x(), at.y(), Picture1->width(), Picture1->height());
    PointerX = p.x;
    PointerY = p.y;
    Label1->setText(QStringLiteral("x: ") + QString::number(PointerX));
    Label2->setText(QStringLiteral("y: ") + QString::number(PointerY));
}

void frmArea::Timer1_Timer() { samplePointer(QPointF(Picture1->mapFromGlobal(QCursor::pos()))); }

// The corners come from the pointer sampled where the button went down and up.
void frmArea::Picture1_MouseDown(QPointF at)
{
    samplePointer(at);
    // The old outline is cleared before a new drag starts; a second press while already dragging
    // keeps the first corner.
    reload();
    if (Dragging)
        return;
    Dragging = true;
    // x is sampled as a double and rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
    area_.AreaX1 = roundHalfEven(PointerX);
    area_.AreaY1 = PointerY;
}

void frmArea::Picture1_MouseMove(QPointF at)
{
    samplePointer(at);
    if (Dragging)
        drawBox(area_.AreaX1, area_.AreaY1, int(at.x()), int(at.y()));
}

void frmArea::Picture1_MouseUp(QPointF at)
{
    samplePointer(at);
    Dragging = false;
    applyDrag(area_, mask_, area_.AreaX1, area_.AreaY1, roundHalfEven(PointerX), PointerY, Picture1->width(),
              Picture1->height());
    reload();
    // The reloaded picture then shows the outline of the area as applyDrag left it.
    layoutEditor();
}

void frmArea::Command1_Click()
{
    // The reload that follows shows the snapshot with no outline.
    clearArea(area_, mask_, Picture1->width(), Picture1->height());
    reload();
}

void frmArea::Command2_Click() { close(); }

void frmArea::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    // The snapshot file is removed however the window is closed.
    QFile::remove(file_);
    QDialog::closeEvent(event);
}

} // namespace sentrova
