// How steady frames are on this renderer itself, over a run as long as a stretch of real play:
// the yardstick (one full-screen blended textured layer) and a frame shaped like the fruit game's
// play frame made of plain SDL calls (PlayShapedFrame), each 20,000 frames, interleaved in blocks
// so all see the same machine, every frame waiting for the GPU; and the yardstick again with our
// cores kept from going idle (KeepCoresAwake), which also keeps most other processes off them: the
// same frame on quieter cores. 20,000 frames (70-90 s for the
// three at 720 x 1280 on two cores, more on a loaded machine) puts the p99 on the 200th slowest frame, steady from run to run,
// and holds about a fifth of a 30-level run's frames, long enough for the stretches of slow frames
// that run shows. Nothing of our engine runs here: no scene, no art worker, no log, no save. Rows
// per frame kind: p99 against the median (budget 2x), the slowest against a 60 Hz frame and the
// share over 2x the median (budget none); the log line beside them adds the longest stretch of
// slow frames, the host's steal time on our cores, context switches and page faults. The game's
// own long run is read the same way by tools/frame-spread (docs/ARCHITECTURE.md, "Benchmarks").
#include <SDL.h>

#include <chrono>
#include <vector>

#include "bench/KeepCoresAwake.h"
#include "bench/OffscreenEngine.h"
#include "bench/PlayShapedFrame.h"
#include "bench/Spread.h"
#include "bench/Table.h"
#include "bench/Yardstick.h"
#include "engine/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 20000;  // of each kind (see the top of the file)
constexpr int kBlock = 1000;    // frames of one kind before the other's turn

void BM_SteadyBareFrames(benchmark::State& state) {
    engine::LogBuffer::echoToStderr = false;
    auto sdl = engine::SdlRender::Create(bench::OffscreenDef());
    if (!sdl || !sdl->accelerated()) {
        state.SkipWithError("no offscreen OpenGL renderer");
        return;
    }
    engine::PixelSize size = sdl->OutputSize();
    bench::Yardstick yard(*sdl);
    bench::PlayShapedFrame play(sdl->renderer(), size.width, size.height);
    if (!play.ok()) {
        state.SkipWithError("the play-shaped frame's textures could not be made");
        return;
    }
    std::vector<double> yardMs, playMs, awakeMs;
    engine::MachineSide yardSide, playSide, awakeSide;
    int awakeCores = 0;
    int drawn = 0;
    for (auto _ : state) {
        // Settle first: the driver makes its code for each kind of draw on the first frames.
        for (int i = 0; i < 30; ++i) yard.Frame();
        for (int i = 0; i < 30; ++i) {
            play.Draw(i);
            sdl->Finish();
            SDL_RenderPresent(sdl->renderer());
        }
        for (int block = 0; block < kFrames / kBlock; ++block) {
            auto before = engine::MachineSide::Now();
            for (int i = 0; i < kBlock; ++i) yardMs.push_back(yard.Frame());
            auto between = engine::MachineSide::Now();
            yardSide = yardSide + (between - before);
            for (int i = 0; i < kBlock; ++i, ++drawn) {
                auto start = Clock::now();
                play.Draw(drawn);
                sdl->Finish();
                playMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                SDL_RenderPresent(sdl->renderer());
            }
            auto after = engine::MachineSide::Now();
            playSide = playSide + (after - between);
            {
                bench::KeepCoresAwake awake;
                awakeCores = awake.cores();
                for (int i = 0; awakeCores && i < kBlock; ++i) awakeMs.push_back(yard.Frame());
            }
            awakeSide = awakeSide + (engine::MachineSide::Now() - after);
        }
    }
    state.counters["playFill"] = play.fillScreens();
    state.SetLabel(sdl->Name());
    bench::ReportSpread("steady, yardstick alone, 20,000 frames", yardMs, yardSide);
    bench::ReportSpread("steady, play-shaped frame of plain SDL, 20,000 frames", playMs, playSide);
    bench::ReportSpread("steady, yardstick, cores kept awake, 20,000 frames", awakeMs, awakeSide);
}
BENCHMARK(BM_SteadyBareFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
