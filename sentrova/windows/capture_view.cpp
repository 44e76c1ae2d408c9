#include "sentrova/windows/capture_view.h"

#include "platform/video/frame_picture.h"

#include <QPainter>
#include <QTimer>

namespace sentrova {

CaptureView::CaptureView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(160, 120);
    setAttribute(Qt::WA_OpaquePaintEvent);
    heldBack_ = new QTimer(this);
    heldBack_->setSingleShot(true);
    heldBack_->setInterval(intervalMs_);
    connect(heldBack_, &QTimer::timeout, this, &CaptureView::paintNew);
}

QSize CaptureView::sizeHint() const { return size(); }

void CaptureView::setPreviewInterval(int ms)
{
    intervalMs_ = ms;
    heldBack_->setInterval(ms);
}

void CaptureView::showFrame(const video::Frame& frame)
{
    frame_ = frame;
    pictureCurrent_ = false;
    if (!isVisible())
        return;
    // A frame a little early for its turn (the frames' own timing wavers) is painted rather
    // than held back for a whole frame more.
    const int slack = intervalMs_ / 8;
    if (!lastPainted_.isValid() || lastPainted_.elapsed() >= intervalMs_ - slack)
        paintNew();
    else
        heldBack_->start();  // stopped by the next frame that is painted
}

void CaptureView::paintNew()
{
    heldBack_->stop();
    lastPainted_.start();
    update();
    emit paintingNewFrame();
}

void CaptureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The frame is converted once, at the view's size, only the pixels shown.
    if (picture_.size() != size()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        pictureCurrent_ = false;
    }
    if (!pictureCurrent_) {
        video::drawFrame(frame_, picture_);
        pictureCurrent_ = true;
    }
    painter.drawImage(0, 0, picture_);
}

} // namespace sentrova
