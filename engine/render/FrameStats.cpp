#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double ResidentMiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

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

FrameStats::FrameStats(RenderBackend* backend) : backend_(backend) {
    if (backend_) backend_->finishEachFrame = true;
}

void FrameStats::Begin() {
    drawnBefore_ = backend_ ? backend_->framesDrawn() : 0;
    begin_ = Clock::now();
}

void FrameStats::End() {
    bool drawn = backend_ && backend_->framesDrawn() != drawnBefore_;
    Clock::time_point done = drawn ? backend_->lastFrameDone() : Clock::now();
    ms_.push_back(std::chrono::duration<double, std::milli>(done - begin_).count());
    fill_.push_back(drawn ? backend_->lastFrame().fillScreens() : 0);
    if (ms_.size() == 1) {
        firstFrameClock_ = std::chrono::duration<double>(done.time_since_epoch()).count();
        firstFrameRssMiB_ = ResidentMiB();
    }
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
