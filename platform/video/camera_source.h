#pragma once
#include "platform/video/frame_source.h"

#include <QCameraDevice>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace video {

// The cameras of the system (V4L2 through Qt Multimedia), in the system's order.
QList<QCameraDevice> cameraDevices();

// A camera through Qt Multimedia. Its frames are read in place: only the pixels asked for
// are converted to 24-bit colour.
class CameraSource final : public FrameSource {
    Q_OBJECT
public:
    explicit CameraSource(const QCameraDevice& device, QObject* parent = nullptr);
    ~CameraSource() override;

    QString description() const override;
    bool open(QString* reason) override;
    void close() override;
    bool isOpen() const override;
    QSize frameSize() const override;
    QList<FrameFormat> formats() const override;
    FrameFormat format() const override;
    bool setFormat(const FrameFormat& format, QString* reason) override;
    QList<SourceControl> controls() const override;
    void setControl(const QString& name, int value) override;

private:
    void takeFrame(const QVideoFrame& frame);

    QCameraDevice device_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
};

// The Frame a video frame stands for; null when it cannot be read.
Frame frameOf(const QVideoFrame& frame);

} // namespace video
