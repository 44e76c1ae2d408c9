#pragma once
#include "platform/video/frame.h"

#include <QWidget>

class QTimer;

namespace sentrova {

// The live picture: the latest frame, redrawn at the preview rate (every 67 ms), whatever
// rate the frames come at.
class CaptureView : public QWidget {
    Q_OBJECT
public:
    explicit CaptureView(QWidget* parent = nullptr);

    void showFrame(const video::Frame& frame);
    const video::Frame& frame() const { return frame_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    video::Frame frame_;
    bool fresh_ = false;
    QTimer* preview_ = nullptr;
};

} // namespace sentrova
