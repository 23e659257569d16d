#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StartTimeline.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kSlowFramesListed = 40;

// Nearest rank: the smallest value with at least `q` of the values at or below it.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

FrameStats::FrameStats(RenderBackend* backend, FramePhases* phases) : backend_(backend), phases_(phases) {
    if (backend_) {
        backend_->finishEachFrame = true;
        // Work queued by frames drawn before (a benchmark's untimed set-up) is not the next frame's.
        backend_->Finish();
    }
    if (phases_) phases_->enabled = true;
}

void FrameStats::Begin() {
    drawnBefore_ = backend_ ? backend_->framesDrawn() : 0;
    begin_ = Clock::now();
}

void FrameStats::End() {
    Clock::time_point end = Clock::now();
    bool drawn = backend_ && backend_->framesDrawn() != drawnBefore_;
    // The present is left out (a vsync wait in a window); what the frame did after it is not.
    Clock::duration spent = end - begin_ - (drawn ? backend_->lastPresent() : Clock::duration{});
    ms_.push_back(std::chrono::duration<double, std::milli>(spent).count());
    fill_.push_back(drawn ? backend_->lastFrame().fillScreens() : 0);
    if (phases_) framePhases_.push_back({phases_->phases(), phases_->notes()});
    if (ms_.size() == 1) {
        Clock::time_point done = drawn ? backend_->lastFrameDone() : end;
        firstFrameClock_ = std::chrono::duration<double>(done.time_since_epoch()).count();
        // Memory as the frame was done, as the bare program reads it: not what this program goes
        // on to do after it (warming the driver up, text and art for the coming frames).
        firstFrameRssMiB_ = drawn && backend_->framesDrawn() == 1 ? backend_->firstFrameResidentMiB() : StartTimeline::ResidentMiB();
    }
}

const FrameStats::Phases& FrameStats::phasesOf(size_t i) const {
    static const Phases none;
    return i < framePhases_.size() ? framePhases_[i] : none;
}

std::vector<size_t> FrameStats::Slowest(size_t count) const {
    std::vector<size_t> order;
    for (size_t i = 1; i < ms_.size(); ++i) order.push_back(i);
    count = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + long(count), order.end(),
                      [this](size_t a, size_t b) { return ms_[a] > ms_[b] || (ms_[a] == ms_[b] && a < b); });
    order.resize(count);
    return order;
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    if (ms_.size() < 2) return s;
    std::vector<double> ms(ms_.begin() + 1, ms_.end()), fill(fill_.begin() + 1, fill_.end());
    s.frames = static_cast<int>(ms.size());
    s.medianMs = Median(ms);
    s.p99Ms = Quantile(ms, 0.99);
    s.maxMs = *std::max_element(ms.begin(), ms.end());
    s.fillScreensMedian = Median(fill);
    s.fillScreensMax = *std::max_element(fill.begin(), fill.end());
    return s;
}

bool FrameStats::Write(const std::string& path) const {
    Summary s = Summarise();
    nlohmann::json j;
    j["frames"] = s.frames;
    j["medianMs"] = s.medianMs;
    j["p99Ms"] = s.p99Ms;
    j["maxMs"] = s.maxMs;
    j["fillScreensMedian"] = s.fillScreensMedian;
    j["fillScreensMax"] = s.fillScreensMax;
    j["firstFrameMs"] = ms_.empty() ? 0.0 : ms_.front();
    j["firstFrameClockSeconds"] = firstFrameClock_;
    j["firstFrameResidentMiB"] = firstFrameRssMiB_;
    // The way to the first frame: the program's own marks, then the first frame's phases.
    nlohmann::json start = nlohmann::json::array();
    for (const StartTimeline::Mark& m : StartTimeline::Marks())
        start.push_back({{"name", m.name}, {"clockSeconds", m.clockSeconds}, {"residentMiB", m.residentMiB}});
    j["start"] = std::move(start);
    if (!framePhases_.empty()) {
        nlohmann::json first = nlohmann::json::object();
        for (const auto& [name, ms] : framePhases_.front().phases) first[name] = ms;
        j["firstFramePhases"] = std::move(first);
    }
    if (!framePhases_.empty()) {
        // The slowest frames phase by phase: where a stall came from.
        nlohmann::json slow = nlohmann::json::array();
        for (size_t i : Slowest(kSlowFramesListed)) {
            nlohmann::json f{{"frame", i}, {"ms", ms_[i]}, {"phases", nlohmann::json::object()}, {"notes", nlohmann::json::object()}};
            for (const auto& [name, ms] : framePhases_[i].phases) f["phases"][name] = ms;
            for (const auto& [name, ms] : framePhases_[i].notes) f["notes"][name] = ms;
            slow.push_back(std::move(f));
        }
        j["slowFrames"] = std::move(slow);
    }
    // Whether uneven frames were ours or the cores': what else ran on them over the run.
    MachineSide m = MachineSide::Now() - machineAtStart_;
    j["machine"] = {{"stealMs", m.stealMs},
                    {"otherProcessesMs", m.othersMs},
                    {"involuntarySwitches", m.involuntarySwitches},
                    {"voluntarySwitches", m.voluntarySwitches},
                    {"minorFaults", m.minorFaults},
                    {"majorFaults", m.majorFaults}};
    j["ms"] = ms_;
    j["fillScreens"] = fill_;
    std::ofstream out(path);
    out << j.dump(1) << '\n';
    if (!out) {
        LogError("Frame stats: cannot write ", path);
        return false;
    }
    return true;
}

}  // namespace engine
