// Random numbers: Random::Range as game code calls it, drawn from the engine's RandomSource
// (seeded in the app, scripted in tests).
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// An integer in [min, maxExclusive); min when the range is empty.
    virtual int RangeInt(int min, int maxExclusive) = 0;
    /// A float in [min, maxInclusive].
    virtual float RangeFloat(float min, float maxInclusive) = 0;
};

/// Mersenne twister with a fixed seed: the same seed gives the same run.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 5489u) : gen_(seed) {}
    int RangeInt(int min, int maxExclusive) override;
    float RangeFloat(float min, float maxInclusive) override;

private:
    std::mt19937 gen_;
};

/// Returns queued draws first (clamped into the asked range), then falls back to a seeded source.
class ScriptedRandom : public RandomSource {
public:
    void QueueInt(int v) { ints_.push_back(v); }
    void QueueFloat(float v) { floats_.push_back(v); }
    int RangeInt(int min, int maxExclusive) override;
    float RangeFloat(float min, float maxInclusive) override;
    size_t pendingInts() const { return ints_.size(); }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_{1};
};

class Random {
public:
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    /// A float in [0, 1].
    static float value() { return Range(0.f, 1.f); }
};

}  // namespace engine
