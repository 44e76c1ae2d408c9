// The motion check of one frame (grid, gray index, neighbours) against a plain difference
// of every byte of the same two frames.
#include "platform/video/synthetic_source.h"
#include "sentrova/detection/exclude_mask.h"
#include "sentrova/detection/motion_grid.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// Holds two successive frames, 100 and 101, of the same manually paced synthetic scene at the size
// the benchmark asks for.
struct Frames {
    video::SyntheticSource source{video::SyntheticScene({{10000, true, 4, 0, 0}}, false),
                                  video::SyntheticSource::Pacing::Manual};
    video::Frame a, b;
    Frames(int w, int h)
    {
        source.setFormat(video::FrameFormat{QSize(w, h), {}, 30}, nullptr);
        a = source.render(100);
        b = source.render(101);
    }
};

void MotionCheck(benchmark::State& st)
{
    Frames f(int(st.range(0)), int(st.range(1)));
    sentrova::ExcludeMask mask;
    mask.resize(f.a.width(), f.a.height());
    sentrova::MotionGrid grid;
    grid.resize(f.a.width(), f.a.height());
    // The reference is frame a and the loop starts with b. Since compare overwrites the reference
    // of each cell that changed, alternating a and b makes every pass find the same changes
    // instead of none after the first.
    grid.takeReference(f.a, mask);
    bool flip = false;
    for (auto _ : st) {
        benchmark::DoNotOptimize(grid.compare(flip ? f.a : f.b, mask));
        flip = !flip;
    }
}

void FullFrameDifference(benchmark::State& st)
{
    Frames f(int(st.range(0)), int(st.range(1)));
    const uchar* p = f.a.dibBits();
    const uchar* q = f.b.dibBits();
    // Every byte of the bitmap is compared, against the motion check's one pixel in 8 each way.
    const qsizetype n = f.a.bytesUsed();
    for (auto _ : st) {
        long sum = 0;
        for (qsizetype i = 0; i < n; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(MotionCheck)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(FullFrameDifference)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
