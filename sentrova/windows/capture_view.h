#pragma once
#include "platform/video/frame.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

class QPainter;
class QTimer;

namespace sentrova {

// The live picture: the latest frame, painted when it is new and the view is shown, no
// more often than the preview rate (every 67 ms) whatever rate the frames come at. A frame
// held back is painted on its own when no later one follows; a frame showing the picture
// already painted is not painted again.
class CaptureView : public QWidget {
    Q_OBJECT
public:
    explicit CaptureView(QWidget* parent = nullptr);

    void showFrame(const video::Frame& frame);
    const video::Frame& frame() const { return frame_; }
    QSize sizeHint() const override;
    // The least time between two paintings of new frames.
    void setPreviewInterval(int ms);

signals:
    // A new frame is about to be painted: what goes with it on the screen can follow now.
    void paintingNewFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintNew();
    bool drawInPlace(QPainter& painter, const QPaintEvent& event);

    video::Frame frame_;
    video::Frame shown_;          // the frame last painted
    QImage picture_;              // frame_ as painted, the view's size
    bool pictureCurrent_ = false; // picture_ shows frame_
    int intervalMs_ = 67;
    QElapsedTimer lastPainted_; // when a new frame was last painted
    QTimer* heldBack_ = nullptr;
};

} // namespace sentrova
