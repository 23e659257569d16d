// Game time, written by the engine at the start of every frame and of every fixed step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static inline float deltaTime = 0;          // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
    static inline float unscaledDeltaTime = 0;  // real seconds of this frame
    static inline double time = 0;              // scaled seconds since the engine started (the step's time inside FixedUpdate)
    static inline double fixedTime = 0;         // scaled time of the last fixed step
    static inline double unscaledTime = 0;      // real seconds since the engine started
    static inline float timeScale = 1;          // 0 pauses physics, tweens, scaled waits and scheduled calls
    static inline float fixedDeltaTime = 0.02f; // one physics step of scaled time
    static inline float maximumDeltaTime = 0.25f;  // longer frames are clamped (a stall must not explode physics)
    static inline uint64_t frameCount = 0;      // number of the current (or last) frame, from 1
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = fixedTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
