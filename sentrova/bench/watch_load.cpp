// The CPU time the program takes watching the synthetic scene: the main window, shown
// (offscreen, or on a display), with detection running for a number of seconds. Prints the
// share of one core, and how often the program woke.
//
//   sentrova_watch_load [seconds] [minimised|preview] [--frames N]
//
// With --frames the scene's frames come one by one, 33 ms apart, and the run ends after N
// frames watched: the same work every run, whatever the machine's load, for counting
// instructions (under callgrind only the frames watched are counted).
#include "platform/video/frame_source.h"
#include "platform/video/synthetic_source.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/detection/capture_devices.h"
#include "sentrova/windows/capture_view.h"
#include "sentrova/windows/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(what)
#endif

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// How often the threads went to sleep waiting (each a waking later): the main thread's and
// all threads'.
struct Wakings {
    long main = 0;
    long all = 0;
};

long voluntarySwitches(const QString& statusFile)
{
    QFile f(statusFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(int(std::strlen("voluntary_ctxt_switches:"))).trimmed().toLong();
    return 0;
}

Wakings wakings()
{
    Wakings w;
    w.main = voluntarySwitches(QStringLiteral("/proc/thread-self/status"));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        w.all += voluntarySwitches(tasks.filePath(t + QStringLiteral("/status")));
    return w;
}

// The synthetic scene, its frames sent by the caller.
class ManualScene final : public sentrova::CaptureDevices {
public:
    video::SyntheticSource* source = nullptr;
    QStringList cameras() const override { return {}; }
    std::unique_ptr<video::FrameSource> camera(int) override { return nullptr; }
    std::unique_ptr<video::FrameSource> synthetic() override
    {
        auto s = std::make_unique<video::SyntheticSource>(video::SyntheticScene::demo(),
                                                          video::SyntheticSource::Pacing::Manual);
        source = s.get();
        return s;
    }
};

// Counts the paintings of a widget.
class PaintCounter final : public QObject {
public:
    int paintings = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paintings;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int seconds = 20;
    int frameCount = 0;
    QByteArray way; // "minimised": watching with the window minimised; "preview": the picture without watching
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--frames" && i + 1 < argc)
            frameCount = std::atoi(argv[++i]);
        else if (arg == "minimised" || arg == "preview")
            way = arg;
        else
            seconds = std::atoi(argv[i]);
    }

    ManualScene manual;
    sentrova::Services services;
    if (frameCount > 0)
        services.devices = &manual;
    sentrova::frmMain window(services);
    window.session().source()->setFormat(video::FrameFormat{QSize(640, 480), {}, 30}, nullptr);
    window.ResizeCaptureWindow();
    PaintCounter paints;
    window.capwnd->installEventFilter(&paints);
    if (way == "minimised")
        window.showMinimized();
    else
        window.show();
    int frames = 0;
    QObject::connect(window.session().source(), &video::FrameSource::frameArrived, [&frames] { ++frames; });
    if (way != "preview")
        window.Start_Click();

    double start = 0;
    Wakings woke;
    int paintsBefore = 0;
    auto begin = [&] {
        start = cpuSeconds();
        woke = wakings();
        frames = 0;
        paintsBefore = paints.paintings;
    };
    auto report = [&](double wallSeconds) {
        const double used = cpuSeconds() - start;
        const Wakings now = wakings();
        std::printf("%d frames in %.1f s, %d paintings, %.3f s of CPU: %.2f %% of one core, %.2f ms a frame; "
                    "wakings: %ld of the main thread, %ld of all threads (%.1f and %.1f a second); detecting: %d\n",
                    frames, wallSeconds, paints.paintings - paintsBefore, used, 100.0 * used / wallSeconds,
                    frames ? 1000.0 * used / frames : 0.0, now.main - woke.main, now.all - woke.all,
                    (now.main - woke.main) / wallSeconds, (now.all - woke.all) / wallSeconds,
                    int(window.session().state.Detecting));
    };

    if (frameCount <= 0) {
        QTimer::singleShot(3000, begin); // past the start delay
        QTimer::singleShot(3000 + seconds * 1000, [&] {
            report(seconds);
            app.quit();
        });
        return app.exec();
    }

    // Frames one by one: the first once the watch waits for it, then frameCount more.
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.setSingleShot(true);
    pace.setInterval(33);
    QElapsedTimer wall;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (frames == frameCount) {
            CALLGRIND_DUMP_STATS_AT("frames watched");
            report(wall.elapsed() / 1000.0);
            app.quit();
            return;
        }
        pace.start(); // the next one is due while an alarm holds this one
        manual.source->deliverNext();
    });
    auto deliverFirst = [&] {
        manual.source->deliverNext();
        CALLGRIND_ZERO_STATS;
        begin();
        wall.start();
        pace.start();
    };
    if (way == "preview") {
        QTimer::singleShot(0, deliverFirst);
    } else {
        QObject::connect(&window.session().watch(), &sentrova::MotionWatch::phaseChanged,
                         [&](sentrova::MotionWatch::Phase phase) {
                             if (phase == sentrova::MotionWatch::Phase::FirstFrame)
                                 QTimer::singleShot(0, deliverFirst);
                         });
    }
    return app.exec();
}
