/*
 * Wraps a Qt Multimedia camera as a FrameSource. open builds a QCamera, a capture session and a
 * video sink. Each frame the sink delivers is turned by frameOf into a Frame, which reads the
 * pixels in place when their layout is known, and is emitted through frameArrived. Formats are
 * listed from the device and matched by resolution, pixel-format name and top frame rate. Exposure
 * and zoom are offered as integer controls in tenths, and close tears everything down and may be
 * called more than once.
 */
#include "platform/video/camera_source.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace video {

namespace {

// These names are shown as control names and matched in setControl; the Brightness control drives
// exposure compensation.
const QString kExposure = QStringLiteral("Brightness");
const QString kZoom = QStringLiteral("Zoom");

// Gives short names for common formats and falls back to Qt's own name; setFormat matches formats
// by these strings, so changing a name changes which FrameFormat selects a format.
QString pixelFormatName(QVideoFrameFormat::PixelFormat f)
{
    switch (f) {
    case QVideoFrameFormat::Format_YUYV: return QStringLiteral("YUYV");
    case QVideoFrameFormat::Format_UYVY: return QStringLiteral("UYVY");
    case QVideoFrameFormat::Format_NV12: return QStringLiteral("NV12");
    case QVideoFrameFormat::Format_NV21: return QStringLiteral("NV21");
    case QVideoFrameFormat::Format_YUV420P: return QStringLiteral("YUV 4:2:0");
    case QVideoFrameFormat::Format_YV12: return QStringLiteral("YV12");
    case QVideoFrameFormat::Format_Jpeg: return QStringLiteral("MJPEG");
    case QVideoFrameFormat::Format_Y8: return QStringLiteral("Gray 8 bit");
    default: return QVideoFrameFormat::pixelFormatToString(f);
    }
}

// Keeps a mapped video frame for as long as a Frame reads it.
class MappedFrame final : public FrameStore {
public:
    // The frame is mapped once here and unmapped on destruction, so the plane pointers given to a
    // Frame stay valid as long as that Frame holds this store.
    explicit MappedFrame(const QVideoFrame& frame) : frame_(frame) { mapped_ = frame_.map(QVideoFrame::ReadOnly); }
    ~MappedFrame() override
    {
        if (mapped_)
            frame_.unmap();
    }
    bool mapped() const { return mapped_; }
    QVideoFrame& frame() { return frame_; }
    QImage image() const override { return frame_.toImage(); }

private:
    mutable QVideoFrame frame_;
    bool mapped_ = false;
};

// A picture the frame had to be converted into whole.
class ImageStore final : public FrameStore {
public:
    explicit ImageStore(QImage image) : image_(std::move(image)) {}
    const QImage& picture() const { return image_; }
    QImage image() const override { return image_; }

private:
    QImage image_;
};

} // namespace

QList<QCameraDevice> cameraDevices() { return QMediaDevices::videoInputs(); }

// Returns a null Frame for an empty size, an unmappable frame or a failed conversion. red, green
// and blue are each colour's byte offset within a 32-bit pixel, as the comment on Format_RGB32
// below shows.
Frame frameOf(const QVideoFrame& source)
{
    const int w = source.width();
    const int h = source.height();
    if (w <= 0 || h <= 0)
        return {};
    const auto pf = source.pixelFormat();
    PixelLayout layout;
    int red = 2, green = 1, blue = 0;
    bool swapChroma = false;
    switch (pf) {
    // Each case reads the letters of the format name as bytes in memory: ARGB puts red at 1, BGRA
    // at 2, ABGR at 3 and RGBA at 0.
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
        layout = PixelLayout::Packed32;
        red = 1;
        green = 2;
        blue = 3;
        break;
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
        layout = PixelLayout::Packed32;
        red = 2;
        green = 1;
        blue = 0;
        break;
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
        layout = PixelLayout::Packed32;
        red = 3;
        green = 2;
        blue = 1;
        break;
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        layout = PixelLayout::Packed32;
        red = 0;
        green = 1;
        blue = 2;
        break;
    case QVideoFrameFormat::Format_YUYV: layout = PixelLayout::Yuyv; break;
    case QVideoFrameFormat::Format_UYVY: layout = PixelLayout::Uyvy; break;
    case QVideoFrameFormat::Format_YUV420P: layout = PixelLayout::Yuv420; break;
    // YV12 is 4:2:0 with its V plane before U, so the two chroma planes are swapped below to match
    // the YUV420P order.
    case QVideoFrameFormat::Format_YV12:
        layout = PixelLayout::Yuv420;
        swapChroma = true;
        break;
    case QVideoFrameFormat::Format_NV12: layout = PixelLayout::Nv12; break;
    case QVideoFrameFormat::Format_NV21: layout = PixelLayout::Nv21; break;
    case QVideoFrameFormat::Format_Y8: layout = PixelLayout::Gray8; break;
    default: {
        // Formats read in place nowhere else: the whole picture is converted.
        QImage image = source.toImage().convertToFormat(QImage::Format_RGB32);
        // A format that toImage cannot convert gives a null picture, and so a null Frame.
        if (image.isNull())
            return {};
        // Shared ownership lets the Frame keep the converted picture, and the bits it reads,
        // alive.
        auto store = std::make_shared<ImageStore>(std::move(image));
        const uchar* planes[1] = {store->picture().constBits()};
        const int strides[1] = {int(store->picture().bytesPerLine())};
        // Format_RGB32 lies in memory as blue, green, red, unused.
        return Frame::planar(store, PixelLayout::Packed32, w, h, planes, strides, 2, 1, 0);
    }
    }
    auto mapped = std::make_shared<MappedFrame>(source);
    // A frame that cannot be mapped for reading gives a null Frame.
    if (!mapped->mapped())
        return {};
    QVideoFrame& f = mapped->frame();
    // Planes beyond planeCount stay null with a zero stride: NV12 has two planes, so the third
    // slot stays empty.
    const uchar* planes[3]
        = {f.bits(0), f.planeCount() > 1 ? f.bits(1) : nullptr, f.planeCount() > 2 ? f.bits(2) : nullptr};
    int strides[3]
        = {f.bytesPerLine(0), f.planeCount() > 1 ? f.bytesPerLine(1) : 0, f.planeCount() > 2 ? f.bytesPerLine(2) : 0};
    // Pointers and strides are swapped together, so for YV12 the U plane sits in slot 1 and V in
    // slot 2.
    if (swapChroma) {
        std::swap(planes[1], planes[2]);
        std::swap(strides[1], strides[2]);
    }
    // Each of the first three planes the frame reports must have a pointer, or the result is a
    // null Frame.
    for (int i = 0; i < f.planeCount() && i < 3; ++i)
        if (!planes[i])
            return {};
    return Frame::planar(mapped, layout, w, h, planes, strides, red, green, blue);
}

CameraSource::CameraSource(const QCameraDevice& device, QObject* parent) : FrameSource(parent), device_(device) {}

CameraSource::~CameraSource() { close(); }

QString CameraSource::description() const { return device_.description(); }

// Calling open on an open source does nothing and succeeds. The sink and the error signal are
// connected before start, so frames go to takeFrame and later errors go out through failed.
bool CameraSource::open(QString* reason)
{
    if (camera_)
        return true;
    camera_ = std::make_unique<QCamera>(device_);
    session_ = std::make_unique<QMediaCaptureSession>();
    sink_ = std::make_unique<QVideoSink>();
    session_->setCamera(camera_.get());
    session_->setVideoSink(sink_.get());
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &CameraSource::takeFrame);
    connect(camera_.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error != QCamera::NoError)
            emit failed(text);
    });
    camera_->start();
    // An error already set when start returns makes open fail: reason gets the camera's text, and
    // close undoes the setup so isOpen is false again.
    if (camera_->error() != QCamera::NoError) {
        if (reason)
            *reason = camera_->errorString();
        close();
        return false;
    }
    return true;
}

// Disconnecting first keeps signals from the stopping camera and sink away from this object; the
// session is reset before the sink and camera it uses.
void CameraSource::close()
{
    if (!camera_)
        return;
    sink_->disconnect(this);
    camera_->disconnect(this);
    camera_->stop();
    session_.reset();
    sink_.reset();
    camera_.reset();
}

bool CameraSource::isOpen() const { return camera_ != nullptr; }

// Prefers the resolution of the chosen camera format, then the size of the frames the sink has
// received, and gives an invalid size when neither is known.
QSize CameraSource::frameSize() const
{
    if (camera_ && !camera_->cameraFormat().isNull())
        return camera_->cameraFormat().resolution();
    if (sink_ && sink_->videoSize().isValid())
        return sink_->videoSize();
    return {};
}

QList<FrameFormat> CameraSource::formats() const
{
    QList<FrameFormat> list;
    for (const QCameraFormat& f : device_.videoFormats())
        list.append(FrameFormat{f.resolution(), pixelFormatName(f.pixelFormat()), f.maxFrameRate()});
    return list;
}

FrameFormat CameraSource::format() const
{
    // Without a chosen format only the size is filled in; the pixel-format name stays empty and
    // the frame rate is 0.
    if (!camera_ || camera_->cameraFormat().isNull())
        return FrameFormat{frameSize(), {}, 0};
    const QCameraFormat f = camera_->cameraFormat();
    return FrameFormat{f.resolution(), pixelFormatName(f.pixelFormat()), f.maxFrameRate()};
}

// The format must equal one the device lists on all three fields; the first match in the device's
// order opens the camera if needed and is applied.
bool CameraSource::setFormat(const FrameFormat& format, QString* reason)
{
    for (const QCameraFormat& f : device_.videoFormats()) {
        if (FrameFormat{f.resolution(), pixelFormatName(f.pixelFormat()), f.maxFrameRate()} == format) {
            if (!camera_) {
                if (!open(reason))
                    return false;
            }
            camera_->setCameraFormat(f);
            return true;
        }
    }
    if (reason)
        *reason = QStringLiteral("The camera does not offer %1.").arg(format.text());
    return false;
}

QList<SourceControl> CameraSource::controls() const
{
    QList<SourceControl> list;
    if (!camera_)
        return list;
    list.append(SourceControl{kExposure, -20, 20, qRound(camera_->exposureCompensation() * 10)});
    // Zoom is offered only when the camera can zoom beyond 1x.
    if (camera_->maximumZoomFactor() > 1)
        list.append(
            SourceControl{kZoom, 10, qRound(camera_->maximumZoomFactor() * 10), qRound(camera_->zoomFactor() * 10)});
    return list;
}

// Dividing by 10 undoes the tenths, so 15 sets 1.5; an unknown name or a closed source changes
// nothing.
void CameraSource::setControl(const QString& name, int value)
{
    if (!camera_)
        return;
    if (name == kExposure)
        camera_->setExposureCompensation(value / 10.0f);
    else if (name == kZoom)
        camera_->setZoomFactor(value / 10.0f);
}

// Frames that frameOf cannot read are dropped instead of being emitted as null Frames.
void CameraSource::takeFrame(const QVideoFrame& frame)
{
    const Frame f = frameOf(frame);
    if (!f.isNull())
        emit frameArrived(f);
}

} // namespace video
