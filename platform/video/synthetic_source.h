#pragma once
#include "platform/video/frame_source.h"
#include "platform/video/synthetic_scene.h"

#include <QElapsedTimer>
#include <array>
#include <memory>
#include <vector>

class QTimer;

namespace video {

// A device without hardware: it plays a scripted scene as 24-bit bitmaps. Frame n shows
// the scene at n / frame rate seconds, so a run is the same every time.
class SyntheticSource final : public FrameSource {
    Q_OBJECT
public:
    enum class Pacing { Timer, Manual }; // Manual: frames come only from deliverNext()

    explicit SyntheticSource(SyntheticScene scene = SyntheticScene::demo(), Pacing pacing = Pacing::Timer,
                             QObject* parent = nullptr);
    ~SyntheticSource() override;

    QString description() const override;
    bool open(QString* reason) override;
    void close() override;
    bool isOpen() const override { return open_; }
    QSize frameSize() const override { return format_.size; }
    QList<FrameFormat> formats() const override;
    FrameFormat format() const override { return format_; }
    bool setFormat(const FrameFormat& format, QString* reason) override;
    QList<SourceControl> controls() const override;
    void setControl(const QString& name, int value) override;

    void setScene(SyntheticScene scene) { scene_ = std::move(scene); }
    // Renders and sends the next frame.
    void deliverNext();
    // The frame with this number, as deliverNext would send it.
    Frame render(qint64 number);
    qint64 nextFrameNumber() const { return next_; }

private:
    struct Store;
    void startPacing();
    void scheduleNext();
    // A store no frame holds, one holding the picture `under` when there is one.
    std::shared_ptr<Store> freeStore(quint64 under);
    std::shared_ptr<const Store> background(int light);
    std::shared_ptr<const Store> noisy(int light, int amplitude, int variant);
    void makeNoise(int amplitude);
    // The box `intoMs` after the start of its stretch, painted over the picture.
    std::shared_ptr<const Store> withBox(std::shared_ptr<const Store> base, double intoMs, int stretchMs);
    Frame frameOf(std::shared_ptr<const Store> store) const;

    SyntheticScene scene_;
    Pacing pacing_;
    FrameFormat format_;
    QTimer* timer_ = nullptr;
    QElapsedTimer paced_; // since the first frame of the present pace
    qint64 ticks_ = 0;    // frames due since then
    bool open_ = false;
    qint64 next_ = 0;
    int brightness_ = 0;
    int extraNoise_ = 0;

    std::shared_ptr<Store> room_; // the background under its own light
    std::shared_ptr<Store> background_;
    int backgroundLight_ = 0;
    // The noise: one table of offsets per amplitude, each of the four noisy pictures reading
    // it from its own start; the pictures are made again from it when the light changes.
    std::vector<qint8> noise_;
    int noiseAmplitude_ = -1;
    std::array<std::shared_ptr<Store>, 4> noisy_;
    std::array<bool, 4> noisyMade_{};
    int noisyLight_ = 0;
    std::vector<std::shared_ptr<Store>> ring_; // the frames' stores, used again once no frame holds them
    quint64 pictures_ = 0;                     // the number of still pictures made
};

} // namespace video
