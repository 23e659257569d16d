#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::OnEnable() { LiveList<Camera>::Running().Add(this); }

void Camera::OnDisable() { LiveList<Camera>::Running().Remove(this); }

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : LiveList<Camera>::Running().Items()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Vector2 Camera::ViewCentre(Vector2 screenSize) const {
    // The reference view keeps its size; the spare length of the screen is shared out by the anchor.
    Vector2 spare{std::max(0.f, screenSize.x - kReferenceWidth), std::max(0.f, screenSize.y - kReferenceHeight)};
    return {spare.x * viewAnchor.x + kReferenceWidth / 2, spare.y * viewAnchor.y + kReferenceHeight / 2};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform()->position();
    Vector2 c = ViewCentre(Screen::size());
    float k = UnitsPerScreenUnit();
    return {cam.x + (screen.x - c.x) * k, cam.y + (screen.y - c.y) * k, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    Vector2 c = ViewCentre(Screen::size());
    float k = UnitsPerScreenUnit();
    if (k <= 0) return {c.x, c.y, world.z - cam.z};
    return {c.x + (world.x - cam.x) / k, c.y + (world.y - cam.y) / k, world.z - cam.z};
}

Rect Camera::VisibleWorld() const {
    Vector3 low = ScreenToWorldPoint({0, 0, 0});
    Vector2 size = Screen::size() * UnitsPerScreenUnit();
    return {low.x, low.y, size.x, size.y};
}

void Camera::Shake(float seconds, float strength) {
    if (!(seconds > 0) || !(strength > 0)) return;
    strength = std::min(strength, kMaxShake);
    // A weaker shake does not cut short a stronger one still going.
    if (isShaking()) {
        float left = shakeSeconds_ - static_cast<float>(Time::unscaledTime - shakeStart_);
        float now = shakeStrength_ * left / shakeSeconds_;
        if (now > strength) return;
    }
    shakeStart_ = Time::unscaledTime;
    shakeSeconds_ = seconds;
    shakeStrength_ = strength;
}

bool Camera::isShaking() const {
    return shakeSeconds_ > 0 && Time::unscaledTime - shakeStart_ < shakeSeconds_;
}

Vector2 Camera::shakeOffset() const {
    if (!isShaking()) return {};
    float t = static_cast<float>(Time::unscaledTime - shakeStart_);
    float fade = 1 - t / shakeSeconds_;
    // Two unrelated wobbles give a jitter that never repeats visibly and needs no random numbers
    // (game randomness stays untouched, so recorded runs replay the same).
    float x = std::sin(t * 97.f) * 0.7f + std::sin(t * 61.f + 1.3f) * 0.3f;
    float y = std::sin(t * 83.f + 0.7f) * 0.7f + std::sin(t * 53.f + 2.1f) * 0.3f;
    // Each wobble stays within ±1, so the push stays within the strength.
    return Vector2{x, y} * (shakeStrength_ * fade * 0.7071f);
}

}  // namespace engine
