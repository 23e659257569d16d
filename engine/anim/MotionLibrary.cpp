#include "engine/anim/MotionLibrary.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr float kTau = 2 * Mathf::PI;

MotionPose Recoil(float p, float amount) {
    // A fast kick back (a fifth of the play), then an eased return to rest.
    float k = p < 0.2f ? Easing::Evaluate(Ease::OutQuad, p / 0.2f) : 1 - Easing::Evaluate(Ease::InOutSine, (p - 0.2f) / 0.8f);
    MotionPose pose;
    pose.position = {0, -0.15f * amount * k, 0};  // backwards: against the way the object faces (its up)
    return pose;
}

MotionPose Squash(float p, float amount) {
    float k = std::sin(Mathf::PI * p) * 0.15f * amount;
    MotionPose pose;
    pose.scale = {1 + k, 1 - k, 1};
    return pose;
}

MotionPose Pulse(float p, float amount) {
    float s = 1 + 0.1f * amount * (0.5f - 0.5f * std::cos(kTau * p));
    MotionPose pose;
    pose.scale = {s, s, s};
    return pose;
}

MotionPose Bob(float p, float amount) {
    MotionPose pose;
    pose.position = {0, 0.1f * amount * std::sin(kTau * p), 0};
    return pose;
}

MotionPose Spin(float p, float amount) {
    MotionPose pose;
    pose.rotation = 360 * amount * p;  // one turn a play, counter-clockwise (negative amount: clockwise)
    return pose;
}

MotionPose Shake(float p, float amount) {
    // Fixed frequencies rather than random offsets: the same shake every time, which tests can pin.
    float fade = 0.08f * amount * (1 - p);
    MotionPose pose;
    pose.position = {fade * std::sin(kTau * 6 * p), fade * std::sin(kTau * 9 * p), 0};
    return pose;
}

MotionPose PopIn(float p, float amount) {
    // Grows from nothing with a little overshoot; `amount` is the size of the overshoot.
    float t = Easing::Evaluate(Ease::OutBack, p);
    float s = p >= 1 ? 1.f : t + (t - p) * (amount - 1);
    MotionPose pose;
    pose.scale = {s, s, s};
    return pose;
}

struct Library {
    std::vector<std::pair<std::string, Motion>> motions{
        {"recoil", {0.25f, false, Recoil}},
        {"squash", {0.3f, false, Squash}},
        {"pulse", {0.8f, true, Pulse}},
        {"bob", {1.6f, true, Bob}},
        {"spin", {1.0f, true, Spin}},
        {"shake", {0.4f, false, Shake}},
        {"pop-in", {0.35f, false, PopIn}},
    };
};

Library& library() {
    static Library lib;
    return lib;
}

}  // namespace

const Motion* MotionLibrary::Find(const std::string& name) {
    for (auto& [n, m] : library().motions)
        if (n == name) return &m;
    return nullptr;
}

void MotionLibrary::Register(const std::string& name, Motion motion) {
    if (!motion.sample || !(motion.duration > 0)) {
        LogWarning("MotionLibrary: motion \"", name, "\" needs a sample function and a duration above 0; not added");
        return;
    }
    for (auto& [n, m] : library().motions)
        if (n == name) {
            m = std::move(motion);
            return;
        }
    library().motions.emplace_back(name, std::move(motion));
}

std::vector<std::string> MotionLibrary::Names() {
    std::vector<std::string> out;
    for (auto& [n, m] : library().motions) out.push_back(n);
    return out;
}

}  // namespace engine
