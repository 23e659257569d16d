/*
 * Evaluates a piecewise cubic curve over a key list that stays sorted by time. The constructor
 * sorts once and AddKey inserts in place, and Evaluate relies on that order for its binary search.
 * The factory methods and FromJson only build key lists and hand them to the constructor, so their
 * keys may come in any order too. FromJson stops at the first bad entry, leaving its position and
 * the reason in the caller's string.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort must be stable: two keys with the same time form a jump, and their given order
    // decides which value lies on the left and which on the right.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
    // Past this line time lies strictly between the first and last key times, so the search below
    // finds a right key that is neither the first key nor the end, and the key before it exists.
    if (time >= keys_.back().time) return keys_.back().value;

    // The segment whose right key is the first one strictly after `time`.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;  // a step

    // s is the progress through this segment, 0 at k0 and 1 at k1. Keys (0, 0) and (1, 10) with
    // flat tangents at time 0.25 give h01 = 0.15625, so the result is 1.5625.
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs over 0..1, so each is scaled by dt;
    // without that the shape would change with the length of the segment.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents equal the chord's slope, which makes the cubic a straight line. Equal times
    // would divide by zero, so they get slope 0 and the two keys form a jump from v0 to v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key whose time is already present goes after the existing ones, the same order the stable
    // sort gives.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto index = at - keys_.begin();  // before the insert, which may move the storage
    keys_.insert(at, key);
    return static_cast<int>(index);
}

namespace {

bool ReadNumber(const nlohmann::json& j, const std::string& where, float& out, std::string& error) {
    if (!j.is_number()) {
        error = where + ": not a number";
        return false;
    }
    double v = j.get<double>();
    // The limit is checked on the double, before narrowing, so the float result stays finite.
    // Infinite tangents are refused as well, so a step cannot come from JSON.
    if (!std::isfinite(v) || std::fabs(v) > 1e30) {
        error = where + ": out of range";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

}  // namespace

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& keys, std::string& error) {
    if (!keys.is_array()) {
        error = "curve: expected an array of keys";
        return std::nullopt;
    }
    if (keys.empty()) {
        error = "curve: needs at least one key";
        return std::nullopt;
    }
    std::vector<Keyframe> out;
    out.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& k = keys[i];
        std::string at = "[" + std::to_string(i) + "]";
        Keyframe key;
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4) {
                error = at + ": expected [time, value] or [time, value, inTangent, outTangent]";
                return std::nullopt;
            }
            // The pointers follow the array's element order. A two-element key fills only the
            // first two and leaves both tangents at 0.
            float* fields[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
            for (size_t f = 0; f < k.size(); ++f)
                if (!ReadNumber(k[f], at + "[" + std::to_string(f) + "]", *fields[f], error)) return std::nullopt;
        } else if (k.is_object()) {
            // Required members are checked first because at() throws on a missing one; here that
            // becomes an error such as "[2].time: missing".
            for (const char* required : {"time", "value"})
                if (!k.contains(required)) {
                    error = at + "." + required + ": missing";
                    return std::nullopt;
                }
            if (!ReadNumber(k.at("time"), at + ".time", key.time, error)) return std::nullopt;
            if (!ReadNumber(k.at("value"), at + ".value", key.value, error)) return std::nullopt;
            if (k.contains("inTangent") && !ReadNumber(k.at("inTangent"), at + ".inTangent", key.inTangent, error))
                return std::nullopt;
            if (k.contains("outTangent") && !ReadNumber(k.at("outTangent"), at + ".outTangent", key.outTangent, error))
                return std::nullopt;
        } else {
            error = at + ": expected a key object or array";
            return std::nullopt;
        }
        out.push_back(key);
    }
    return AnimationCurve(std::move(out));
}

}  // namespace engine
