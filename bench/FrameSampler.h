// Times drawn frames of an offscreen engine and the yardstick on the same backend, interleaved so
// both see the same machine, every frame waiting for the GPU; then reports them as rows of the
// table: the frame against the one-layer yardstick, the fill against one screen, and the slowest
// frame against a 60 Hz frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/OffscreenEngine.h"
#include "bench/Yardstick.h"
#include "engine/render/FrameStats.h"

namespace bench {

class FrameSampler {
public:
    explicit FrameSampler(OffscreenEngine& o);

    /// Runs `frames` frames of the engine at `dt`, timed.
    void Scene(int frames, float dt = 1 / 60.f);
    /// Runs `frames` frames of the engine at `dt`, not timed (setting a scene up).
    void Untimed(int frames, float dt = 1 / 60.f);
    /// Draws `frames` yardstick frames, timed.
    void Yard(int frames);

    /// Rows "<figure>: frame", "<figure>: fill" and "<figure>: slowest frame", and the yardstick's
    /// own slowest frame of the same run beside the last; `budget` is the frame's allowed ratio to
    /// the yardstick.
    void Report(const std::string& figure, double budget) const;

    std::vector<double> sceneMs, sceneFill, yardMs;

private:
    OffscreenEngine& o_;
    engine::FrameStats stats_;
    std::unique_ptr<Yardstick> yard_;
};

/// Times `frames` frames of the engine's update alone (no drawing), calling `before(i)` untimed
/// ahead of frame i, and reports the median as "<figure>: update" against a 60 Hz frame (budget
/// 1/50 of it).
void ReportUpdate(const std::string& figure, engine::Engine& e, int frames, const std::function<void(int)>& before = {});

}  // namespace bench
