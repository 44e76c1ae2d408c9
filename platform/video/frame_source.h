#pragma once
#include "platform/video/frame.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

namespace video {

// One format a device can deliver.
struct FrameFormat {
    QSize size;
    QString pixelFormat; // as the user reads it: "RGB 24 bit", "YUYV", ...
    qreal frameRate = 0; // frames a second

    bool operator==(const FrameFormat&) const = default;
    QString text() const;
};

// A setting of the device's picture that the Source dialog offers (brightness, noise...).
struct SourceControl {
    QString name;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
};

// A capture device. Frames arrive through frameArrived on the thread that owns the source,
// one event each, while the source is open.
class FrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FrameSource() override;

    // The device's name and version, as the device menu shows it.
    virtual QString description() const = 0;
    // Connects the device and starts its frames; false, with the reason, when it cannot.
    virtual bool open(QString* reason) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The size of the frames the device is set to deliver; empty when it does not know.
    virtual QSize frameSize() const = 0;

    // The formats the Format dialog offers; none: the device has no format dialog.
    virtual QList<FrameFormat> formats() const = 0;
    virtual FrameFormat format() const = 0;
    virtual bool setFormat(const FrameFormat& format, QString* reason) = 0;

    // The settings the Source dialog offers; none: the device has no source dialog.
    virtual QList<SourceControl> controls() const = 0;
    virtual void setControl(const QString& name, int value) = 0;

signals:
    void frameArrived(const video::Frame& frame);
    // The device stopped working while open.
    void failed(const QString& reason);
};

} // namespace video

Q_DECLARE_METATYPE(video::Frame)
