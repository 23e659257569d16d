/*
 * Collects frame times, fill and yardstick times, then reduces them to table rows and a log of the
 * slowest frames. Scene and Yard append to the sample lists and may be called in turns; Report
 * reads whatever has gathered and needs at least one sample of each. ReportUpdate stands apart and
 * times whole engine frames with a plain clock.
 */
#include "bench/FrameSampler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/Table.h"

namespace bench {

// Keeps a reference to `o`, which must outlive the sampler. Without a renderer there is no
// yardstick, so Yard adds nothing and Report prints nothing; Scene and Untimed still need an
// engine.
FrameSampler::FrameSampler(OffscreenEngine& o) : o_(o), stats_(o.renderer ? o.renderer->backend() : nullptr, o.engine ? &o.engine->phases() : nullptr) {
    if (o_.renderer) yard_ = std::make_unique<Yardstick>(*o_.renderer->backend());
}

void FrameSampler::Scene(int frames, float dt) {
    size_t from = stats_.ms().size();
    // BENCH_EACH_FRAME=1: every timed frame into the log (time, GPU wait, fill, draw calls), to
    // tell which frames of an opening are the slow ones.
    static const bool eachFrame = std::getenv("BENCH_EACH_FRAME") != nullptr;
    for (int i = 0; i < frames; ++i) {
        stats_.Begin();
        o_.engine->Frame(dt);
        stats_.End();
        if (!eachFrame) continue;
        double gpu = 0;
        std::string other;  // the frame's other phases of half a millisecond or more
        // The frame just ended is the last one in stats_, hence size minus one.
        for (const auto& [name, ms] : stats_.phasesOf(stats_.ms().size() - 1).phases) {
            if (std::string_view(name) == "gpu") gpu = ms;
            else if (ms >= 0.5) other += " " + std::string(name) + " " + std::to_string(ms).substr(0, 4);
        }
        const engine::RenderStats s = o_.renderer->stats();
        // Numbering runs on across calls, because sceneMs grows only after the loop. The blended
        // part is the fill scaled by its share of pixels: 300 blended of 400 filled at a fill of 2
        // gives 1.5. The max avoids dividing by zero on a frame that filled nothing.
        std::fprintf(stderr, "frame %zu: %.2f ms, gpu %.2f, fill %.3f (blended %.3f), %d calls%s\n", sceneMs.size() + size_t(i),
                     stats_.ms().back(), gpu, stats_.fill().back(), s.pixelsBlended / std::max(1.0, s.pixelsFilled) * stats_.fill().back(),
                     s.drawCalls, other.c_str());
    }
    // Only the frames of this call are copied, from `from` onward. This keeps index i in sceneMs
    // the same frame as index i in stats_, which Report relies on to look up phases.
    sceneMs.insert(sceneMs.end(), stats_.ms().begin() + long(from), stats_.ms().end());
    sceneFill.insert(sceneFill.end(), stats_.fill().begin() + long(from), stats_.fill().end());
}

void FrameSampler::Untimed(int frames, float dt) {
    for (int i = 0; i < frames; ++i) o_.engine->Frame(dt);
}

void FrameSampler::Yard(int frames) {
    for (int i = 0; yard_ && i < frames; ++i) yardMs.push_back(yard_->Frame());
}

void FrameSampler::Report(const std::string& figure, double budget) const {
    if (sceneMs.empty() || yardMs.empty()) return;
    int n = static_cast<int>(sceneMs.size());
    // The bench:: prefix is needed because the member Report hides the free function. A median of
    // 6 ms beside a yardstick of 2 ms is a ratio of 3, held against `budget`.
    bench::Report({figure + ": frame (median)", Median(sceneMs), Median(yardMs), "ms", AtMost, budget, n});
    // The fill shares the frame's budget, with one full screen as its unit.
    bench::Report({figure + ": fill (worst frame)", *std::max_element(sceneFill.begin(), sceneFill.end()), 1, "screens", AtMost,
                   budget, n});
    bench::Report({figure + ": slowest frame", *std::max_element(sceneMs.begin(), sceneMs.end()), 1000 / 60.0, "ms", AtMost, 1, n});
    // The yardstick's own slowest frame among the same run's: what the machine alone does to one
    // blended layer, to read our slowest frame beside.
    bench::Report({figure + ": the yardstick's slowest frame, same run", *std::max_element(yardMs.begin(), yardMs.end()), 1000 / 60.0,
                   "ms", AtMost, 1, static_cast<int>(yardMs.size())});
    // Where the slowest frames went, into the log beside Google Benchmark's lines.
    std::vector<size_t> order(sceneMs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    size_t shown = std::min<size_t>(3, order.size());
    // Sorts indices, not times, so each slow frame can still be traced to its phases; only the
    // first three, or fewer in a short run, are put in order.
    std::partial_sort(order.begin(), order.begin() + long(shown), order.end(), [this](size_t a, size_t b) { return sceneMs[a] > sceneMs[b]; });
    for (size_t k = 0; k < shown; ++k) {
        const auto& p = stats_.phasesOf(order[k]);
        std::fprintf(stderr, "%s: frame %zu of %d took %.1f ms:", figure.c_str(), order[k], n, sceneMs[order[k]]);
        for (const auto& [name, ms] : p.phases) std::fprintf(stderr, " %s %.1f", name, ms);
        if (!p.notes.empty()) std::fprintf(stderr, " (within:");
        for (const auto& [name, ms] : p.notes) std::fprintf(stderr, " %s %.1f", name, ms);
        std::fprintf(stderr, "%s\n", p.notes.empty() ? "" : ")");
    }
}

void ReportUpdate(const std::string& figure, engine::Engine& e, int frames, const std::function<void(int)>& before) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        // Runs before the clock starts, so its cost stays out of the sample.
        if (before) before(i);
        auto start = std::chrono::steady_clock::now();
        e.Frame(1 / 60.f);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The budget works out at 16.67 / 50, about 0.33 ms a frame.
    Report({figure + ": update", Median(ms), 1000 / 60.0, "ms", AtMost, 1 / 50.0, frames});
}

}  // namespace bench
