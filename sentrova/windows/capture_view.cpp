#include "sentrova/windows/capture_view.h"

#include "platform/video/frame_picture.h"

#include <QPaintEngine>
#include <QPaintEvent>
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
    if (frame.samePicture(shown_)) {
        // Nothing new to paint (a still scene); what goes with the frame is shown still.
        heldBack_->stop();
        emit paintingNewFrame();
        return;
    }
    // A frame a little early for its turn (the frames' own timing wavers) is painted rather
    // than held back for a whole frame more.
    const int slack = intervalMs_ / 8;
    if (!lastPainted_.isValid() || lastPainted_.elapsed() >= intervalMs_ - slack)
        paintNew();
    else
        heldBack_->start(); // stopped by the next frame that is painted
}

void CaptureView::paintNew()
{
    heldBack_->stop();
    lastPainted_.start();
    // What goes with the frame marks itself for painting first, so that one painting of
    // the window, done now, shows both.
    emit paintingNewFrame();
    repaint();
}

bool CaptureView::drawInPlace(QPainter& painter, const QPaintEvent& event)
{
    // The window's picture itself, when the painter draws straight into one: the frame is
    // converted into the view's place in it, without a picture of its own in between.
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || event.region() != QRegion(rect()))
        return false;
    const QTransform& place = painter.deviceTransform();
    if (place.type() != QTransform::TxNone && place.type() != QTransform::TxTranslate)
        return false;
    const auto* window = static_cast<const QImage*>(device);
    const QRect area = place.mapRect(rect());
    if (window->depth() != 32 || !window->rect().contains(area)
        || (window->format() != QImage::Format_RGB32 && window->format() != QImage::Format_ARGB32
            && window->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    // The bytes the painter draws into; a non-const access could make the window picture
    // a copy of its own.
    auto* bits = const_cast<uchar*>(window->constScanLine(area.top())) + qsizetype(area.left()) * 4;
    QImage part(bits, area.width(), area.height(), window->bytesPerLine(), QImage::Format_RGB32);
    video::drawFrame(frame_, part);
    return true;
}

void CaptureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only a painting of the whole view shows one frame all over.
    shown_ = event->region() == QRegion(rect()) ? frame_ : video::Frame();
    if (frame_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (drawInPlace(painter, *event))
        return;
    // Otherwise the frame is converted once, at the view's size, only the pixels shown.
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
