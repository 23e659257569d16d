// Numbers the visits of scenes: the number goes up each time the scene on screen is unloaded. A
// reward asked for in one visit must not be paid in a later one, even when the same scene was
// simply reloaded and a fresh controller of the same kind stands in the old one's place.
#pragma once

#include <cstdint>

#include "engine/core/Subsystem.h"

namespace game {

class SceneVisit : public engine::Subsystem {
public:
    /// The number of the visit on screen now (0 until the first scene is left).
    static uint64_t Current();

    void OnSceneUnloading(engine::Scene& scene) override;

private:
    uint64_t left_ = 0;  // scenes left so far (held background loads that were dropped do not count)
};

}  // namespace game
