// A curve of key frames joined by cubic Hermite segments: the wheel's per-step speed profile,
// custom tween eases and any hand-shaped value over time. Before the first key it holds the
// first value, after the last key the last value. Level tables give curves as JSON arrays of keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0;        // where the key sits on the curve
    float value = 0;       // the curve's value at `time`
    float inTangent = 0;   // slope arriving at the key (value per unit of time)
    float outTangent = 0;  // slope leaving the key; an infinite tangent holds the value (a step)
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve through these keys, in any order (they are sorted by time; equal times make a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The value at `time`: Hermite between keys, clamped outside them; 0 for a curve with no keys.
    float Evaluate(float time) const;

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat ends: slow out, fast middle, slow in.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// Reads a curve from a JSON array of keys, each {"time", "value", "inTangent", "outTangent"}
    /// (tangents optional, 0 by default) or [time, value] / [time, value, in, out]. On a fault it
    /// returns nothing and sets `error` to where and what is wrong ("[2].time: not a number").
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& keys, std::string& error);

    /// Adds a key where it belongs in time order; returns its index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    /// Time of the first and of the last key (0 for an empty curve).
    float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
