#include "platform/video/synthetic_source.h"

#include <QRect>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace video {

namespace {

const QString kRgb24 = QStringLiteral("RGB 24 bit");
const QString kBrightness = QStringLiteral("Brightness");
const QString kNoise = QStringLiteral("Noise");

// How far apart in the noise table the noisy pictures start: not a whole number of pixels,
// so that a byte of one picture meets another channel's offset in the next.
constexpr size_t kNoiseVariantShift = 4099;

// A still room: a lit wall with a window and a door, a darker floor.
Bgr backgroundAt(int x, int y, int w, int h)
{
    const double fx = double(x) / w;
    const double fy = double(y) / h;
    if (fy > 0.7) {
        const int floor = 90 + int(30 * fx) + ((x / 16 + y / 16) % 2) * 12;
        return Bgr{uchar(floor - 20), uchar(floor), uchar(floor + 15)};
    }
    if (fx > 0.08 && fx < 0.3 && fy > 0.12 && fy < 0.45)
        return Bgr{235, 220, 200}; // window
    if (fx > 0.7 && fx < 0.85 && fy > 0.2)
        return Bgr{50, 80, 110}; // door
    const int wall = 175 + int(40 * fy) - int(30 * fx);
    return Bgr{uchar(wall - 10), uchar(wall), uchar(wall + 5)};
}

// The least the box moves from one frame to the next. A watch that looks at every 8th pixel
// then sees an edge of the box pass a point on every frame while the box is in the picture;
// slower, the motion it sees comes and goes between frames.
constexpr double kLeastBoxStep = 8;

// Where the box lies `intoMs` after its stretch began, cut to the picture; empty outside
// it. It crosses in the stretch's time, or faster where that would take less than its least
// step a frame, and is then gone for the rest of the stretch.
QRect boxRect(QSize size, qreal frameRate, double intoMs, int stretchMs)
{
    const int w = size.width();
    const int h = size.height();
    const int boxW = qMax(1, w / 6);
    const int boxH = qMax(1, h / 3);
    const double way = w + boxW;
    const double frames = stretchMs * frameRate / 1000;
    const double step = frames > 0 ? std::max(way / frames, kLeastBoxStep) : way;
    const double gone = std::clamp(intoMs * frameRate / 1000 * step, 0.0, way);
    const int left = int(std::lround(-boxW + gone));
    return QRect(left, (h - boxH) / 2, boxW, boxH) & QRect(QPoint(0, 0), size);
}

// to = from moved by `by`, cut at 0 and 255; sixteen bytes at a time where the processor can.
void shiftBytes(const uchar* from, uchar* to, size_t n, int by)
{
    const auto amount = uchar(std::min(std::abs(by), 255));
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i step = _mm_set1_epi8(char(amount));
    auto each = [&](auto shift) {
        for (; i + 16 <= n; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), shift(bytes, step));
        }
    };
    if (by < 0)
        each([](__m128i a, __m128i b) { return _mm_subs_epu8(a, b); });
    else
        each([](__m128i a, __m128i b) { return _mm_adds_epu8(a, b); });
#endif
    for (; i < n; ++i)
        to[i] = uchar(std::clamp(from[i] + (by < 0 ? -amount : amount), 0, 255));
}

} // namespace

// The bytes of frames. A frame with the box is a still picture with the box painted over
// it: the store remembers which picture and where the box lies, so that the next box
// frame over the same picture only mends those rows.
struct SyntheticSource::Store final : FrameStore {
    std::vector<uchar> bytes;
    quint64 picture = 0; // the still picture the bytes show (0: none yet)
    QRect box;           // the box painted over it
};

SyntheticSource::SyntheticSource(SyntheticScene scene, Pacing pacing, QObject* parent)
    : FrameSource(parent), scene_(std::move(scene)), pacing_(pacing)
{
    format_ = FrameFormat{QSize(320, 240), kRgb24, 30};
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        // The next frame is due before this one is sent: a reader that waits inside its
        // handler (an alarm) still gets the frames of that time, as from a camera. A timer
        // does not fire again while its own timeout is being handled; a new start does.
        scheduleNext();
        deliverNext();
    });
}

SyntheticSource::~SyntheticSource() = default;

QString SyntheticSource::description() const { return QStringLiteral("Synthetic scene 1.0"); }

bool SyntheticSource::open(QString*)
{
    open_ = true;
    startPacing();
    return true;
}

void SyntheticSource::close()
{
    open_ = false;
    timer_->stop();
}

QList<FrameFormat> SyntheticSource::formats() const
{
    QList<FrameFormat> list;
    for (const QSize& s : {QSize(160, 120), QSize(176, 144), QSize(320, 240), QSize(352, 288), QSize(640, 480),
                           QSize(1280, 720), QSize(1920, 1080)})
        for (qreal rate : {15.0, 30.0})
            list.append(FrameFormat{s, kRgb24, rate});
    return list;
}

bool SyntheticSource::setFormat(const FrameFormat& format, QString* reason)
{
    if (format.size.width() < 1 || format.size.height() < 1 || format.size.width() > 4096 || format.size.height() > 4096
        || format.frameRate <= 0 || format.frameRate > 120) {
        if (reason)
            *reason = QStringLiteral("The synthetic scene cannot deliver %1.").arg(format.text());
        return false;
    }
    format_ = format;
    format_.pixelFormat = kRgb24;
    background_.reset();
    room_.reset();
    noise_.clear();
    noiseAmplitude_ = -1;
    noisy_ = {};
    noisyMade_ = {};
    ring_.clear();
    if (open_)
        startPacing();
    return true;
}

QList<SourceControl> SyntheticSource::controls() const
{
    return {SourceControl{kBrightness, -100, 100, brightness_}, SourceControl{kNoise, 0, 40, extraNoise_}};
}

void SyntheticSource::setControl(const QString& name, int value)
{
    if (name == kBrightness)
        brightness_ = qBound(-100, value, 100);
    else if (name == kNoise)
        extraNoise_ = qBound(0, value, 40);
}

void SyntheticSource::startPacing()
{
    if (pacing_ != Pacing::Timer)
        return;
    paced_.start();
    ticks_ = 0;
    scheduleNext();
}

void SyntheticSource::scheduleNext()
{
    const double period = 1000.0 / format_.frameRate;
    ++ticks_;
    qint64 wait = std::llround(ticks_ * period) - paced_.elapsed();
    if (wait < -qint64(period)) { // far behind: the frames of that time are lost
        paced_.start();
        ticks_ = 1;
        wait = std::llround(period);
    }
    timer_->start(int(std::max<qint64>(0, wait)));
}

void SyntheticSource::deliverNext()
{
    const Frame frame = render(next_);
    ++next_;
    emit frameArrived(frame);
}

std::shared_ptr<SyntheticSource::Store> SyntheticSource::freeStore(quint64 under)
{
    std::shared_ptr<Store> free;
    for (const std::shared_ptr<Store>& s : ring_) {
        if (s.use_count() != 1)
            continue;
        if (s->picture == under)
            return s;
        if (!free)
            free = s;
    }
    if (free)
        return free;
    const size_t size = size_t(Frame::dibStride(format_.size.width())) * size_t(format_.size.height());
    auto s = std::make_shared<Store>();
    s->bytes.resize(size);
    if (ring_.size() < 8)
        ring_.push_back(s);
    return s;
}

std::shared_ptr<const SyntheticSource::Store> SyntheticSource::background(int light)
{
    if (background_ && backgroundLight_ == light)
        return background_;
    if (!room_) {
        const int w = format_.size.width();
        const int h = format_.size.height();
        const int stride = Frame::dibStride(w);
        room_ = std::make_shared<Store>();
        room_->bytes.assign(size_t(stride) * size_t(h), 0);
        room_->picture = ++pictures_;
        for (int y = 0; y < h; ++y) {
            uchar* row = room_->bytes.data() + size_t(h - 1 - y) * size_t(stride);
            for (int x = 0; x < w; ++x) {
                const Bgr c = backgroundAt(x, y, w, h);
                row[x * 3] = c.blue;
                row[x * 3 + 1] = c.green;
                row[x * 3 + 2] = c.red;
            }
        }
    }
    if (light == 0) {
        background_ = room_;
    } else {
        // The same room under another light: every byte moved by the same amount. The light
        // may change every frame, so the bytes go into a store that no frame holds any more.
        background_.reset();
        std::shared_ptr<Store> s = freeStore(0);
        s->picture = ++pictures_;
        s->box = {};
        const uchar* from = room_->bytes.data();
        uchar* to = s->bytes.data();
        const size_t n = s->bytes.size();
        shiftBytes(from, to, n, light);
        background_ = s;
    }
    backgroundLight_ = light;
    return background_;
}

void SyntheticSource::makeNoise(int amplitude)
{
    const size_t size = size_t(Frame::dibStride(format_.size.width())) * size_t(format_.size.height());
    noise_.resize(size + noisy_.size() * kNoiseVariantShift);
    // Eight offsets from each number of a splitmix64 sequence, each byte scaled to the span.
    const quint64 span = quint64(2 * amplitude + 1);
    quint64 seed = 1234;
    for (size_t i = 0; i < noise_.size(); i += 8) {
        seed += 0x9e3779b97f4a7c15ull;
        quint64 z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        for (size_t k = i; k < i + 8 && k < noise_.size(); ++k, z >>= 8)
            noise_[k] = qint8(int(((z & 0xff) * span) >> 8) - amplitude);
    }
    noiseAmplitude_ = amplitude;
}

std::shared_ptr<const SyntheticSource::Store> SyntheticSource::noisy(int light, int amplitude, int variant)
{
    amplitude = std::min(amplitude, 127);
    if (noiseAmplitude_ != amplitude || noisyLight_ != light) {
        if (noiseAmplitude_ != amplitude)
            makeNoise(amplitude);
        noisyMade_ = {};
        noisyLight_ = light;
    }
    std::shared_ptr<Store>& slot = noisy_[size_t(variant)];
    if (!noisyMade_[size_t(variant)]) {
        const std::shared_ptr<const Store> base = background(light);
        if (!slot || slot.use_count() != 1) { // a frame still shows the old picture
            slot = std::make_shared<Store>();
            slot->bytes.resize(base->bytes.size());
        }
        slot->picture = ++pictures_;
        slot->box = {};
        const uchar* from = base->bytes.data();
        const qint8* offset = noise_.data() + size_t(variant) * kNoiseVariantShift;
        uchar* to = slot->bytes.data();
        const size_t n = slot->bytes.size();
        for (size_t i = 0; i < n; ++i) {
            const int v = from[i] + offset[i];
            to[i] = uchar(v < 0 ? 0 : v > 255 ? 255 : v);
        }
        noisyMade_[size_t(variant)] = true;
    }
    return slot;
}

std::shared_ptr<const SyntheticSource::Store> SyntheticSource::withBox(std::shared_ptr<const Store> base, double intoMs,
                                                                       int stretchMs)
{
    const int stride = Frame::dibStride(format_.size.width());
    const int h = format_.size.height();
    auto at = [&](int x, int y) { return size_t(h - 1 - y) * size_t(stride) + size_t(x) * 3; };
    std::shared_ptr<Store> store = freeStore(base->picture);
    if (store->picture == base->picture) {
        // The same picture with the box elsewhere: only the old box's pixels come back.
        const QRect old = store->box;
        for (int y = old.top(); y <= old.bottom(); ++y)
            std::memcpy(store->bytes.data() + at(old.left(), y), base->bytes.data() + at(old.left(), y),
                        size_t(old.width()) * 3);
    } else {
        std::memcpy(store->bytes.data(), base->bytes.data(), base->bytes.size());
        store->picture = base->picture;
    }
    const QRect box = boxRect(format_.size, format_.frameRate, intoMs, stretchMs);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        uchar* p = store->bytes.data() + at(box.left(), y);
        for (int x = box.left(); x <= box.right(); ++x, p += 3) {
            p[0] = 40;
            p[1] = 40;
            p[2] = 200;
        }
    }
    store->box = box;
    return store;
}

Frame SyntheticSource::frameOf(std::shared_ptr<const Store> store) const
{
    const uchar* bits = store->bytes.data();
    return Frame::bgr24Dib(std::move(store), bits, format_.size.width(), format_.size.height(),
                           Frame::dibStride(format_.size.width()));
}

Frame SyntheticSource::render(qint64 number)
{
    const double exactMs = number * 1000.0 / format_.frameRate;
    const qint64 ms = std::llround(exactMs);
    const SceneMoment m = scene_.at(ms);
    const int light = m.light + brightness_;
    const int amplitude = m.noise + extraNoise_;
    std::shared_ptr<const Store> base = amplitude > 0 ? noisy(light, amplitude, int(number % 4)) : background(light);
    if (!m.box)
        return frameOf(std::move(base));
    // The box from the frame's own time, not the whole milliseconds the scene was read at.
    return frameOf(withBox(std::move(base), double(m.intoMs) + (exactMs - double(ms)), m.stretchMs));
}

} // namespace video
