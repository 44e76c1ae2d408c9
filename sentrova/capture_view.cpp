/*
 * Shows the latest frame in a 160 x 120 widget and repaints at most once every 67 ms, however fast
 * frames come. showFrame stores the frame and marks it fresh. When the timer is idle, it repaints
 * at once and starts the timer. Each tick repaints only if a frame came since the last paint, and
 * otherwise stops the timer.
 */
#include "sentrova/capture_view.h"

#include <QPainter>
#include <QTimer>

namespace sentrova {

CaptureView::CaptureView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(160, 120);
    // Every branch of paintEvent covers the whole rectangle, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    preview_ = new QTimer(this);
    preview_->setInterval(67);
    connect(preview_, &QTimer::timeout, this, [this] {
        if (fresh_)
            update();
        else
            preview_->stop();
    });
}

QSize CaptureView::sizeHint() const { return size(); }

void CaptureView::showFrame(const video::Frame& frame)
{
    frame_ = frame;
    if (!preview_->isActive()) {
        update();
        preview_->start();
    }
    fresh_ = true;
}

void CaptureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fresh_ = false;
    if (frame_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (const uchar* bits = frame_.dibBits()) {
        // The bitmap lies bottom row first.
        const QImage upsideDown(bits, frame_.width(), frame_.height(), frame_.stride(), QImage::Format_BGR888);
        painter.drawImage(rect(), upsideDown.mirrored(false, true));
        return;
    }
    painter.drawImage(rect(), frame_.toImage());
}

} // namespace sentrova
