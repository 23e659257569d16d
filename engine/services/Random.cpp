/*
 * Turns range requests into numbers, from a seeded generator or a queue of scripted draws, with
 * the static Random calls going to the current engine's source.
 */
#include "engine/services/Random.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

int SeededRandom::RangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: (3, 5) gives 3 or 4. The early
    // return keeps its bounds in order.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

float SeededRandom::RangeFloat(float min, float maxInclusive) {
    if (maxInclusive <= min) return min;
    // The [a, b) of the distribution is closed at the top by rounding, which is what we want.
    return std::uniform_real_distribution<float>(min, std::nextafter(maxInclusive, maxInclusive + 1))(gen_);
}

int ScriptedRandom::RangeInt(int min, int maxExclusive) {
    if (ints_.empty()) return fallback_.RangeInt(min, maxExclusive);
    int v = ints_.front();
    ints_.pop_front();
    // A queued 9 asked for in [0, 5) gives 4; an empty range still uses up the draw.
    return maxExclusive <= min ? min : std::clamp(v, min, maxExclusive - 1);
}

float ScriptedRandom::RangeFloat(float min, float maxInclusive) {
    if (floats_.empty()) return fallback_.RangeFloat(min, maxInclusive);
    float v = floats_.front();
    floats_.pop_front();
    // The max keeps the clamp bounds ordered, so a reversed range gives min.
    return std::clamp(v, min, std::max(min, maxInclusive));
}

int Random::Range(int min, int maxExclusive) { return Engine::current().services().random->RangeInt(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) {
    return Engine::current().services().random->RangeFloat(min, maxInclusive);
}

}  // namespace engine
