// Counter arithmetic that stops at the limits of a 32-bit int instead of wrapping round (saved
// counters live in 32 bits, and a tampered or very old save may already sit at a limit).
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Clamp b first so a + b cannot leave int64_t either.
    b = b < lo - hi ? lo - hi : b > hi - lo ? hi - lo : b;
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

}  // namespace engine
