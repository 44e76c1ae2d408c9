// The CPU time the program takes watching the synthetic scene: the main window, shown
// (offscreen, or on a display), with detection running for a number of seconds. Prints the
// share of one core.
#include "platform/video/frame_source.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/windows/frm_main.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    // "minimised": watching with the window minimised; "preview": the picture without watching.
    const QByteArray way = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    sentrova::frmMain window(sentrova::Services{});
    window.session().source()->setFormat(video::FrameFormat{QSize(640, 480), {}, 30}, nullptr);
    window.ResizeCaptureWindow();
    if (way == "minimised")
        window.showMinimized();
    else
        window.show();
    int frames = 0;
    QObject::connect(window.session().source(), &video::FrameSource::frameArrived, [&frames] { ++frames; });
    if (way != "preview")
        window.Start_Click();
    double start = 0;
    QTimer::singleShot(3000, [&] {  // past the start delay
        start = cpuSeconds();
        frames = 0;
    });
    QTimer::singleShot(3000 + seconds * 1000, [&] {
        const double used = cpuSeconds() - start;
        std::printf("%d frames in %d s, %.3f s of CPU: %.2f %% of one core, detecting: %d\n", frames, seconds, used,
                    100.0 * used / seconds, int(window.session().state.Detecting));
        app.quit();
    });
    return app.exec();
}
