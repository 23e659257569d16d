// The orthographic camera the world is drawn through. orthographicSize is half the height of the
// reference view in world units: on the 720 × 1280 reference screen 6.4 shows a world of
// 7.2 × 12.8 units. A screen of another shape (see ScreenFit) shows that view whole at the same
// scale, placed by viewAnchor, and more world on the longer side. Screen points are screen units
// (origin bottom left, y up), the same units as a canvas and as the mouse after the front end's
// conversion. A short shake (a miss, a vibration) moves only the picture.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"

namespace engine {

class Camera : public Behaviour {
public:
    float orthographicSize = 6.4f;                   // half the visible height, world units
    Color backgroundColor = Color::Hex(0x1b2233);   // fills the screen before the world is drawn
    Vector2 viewAnchor{0.5f, 0.5f};                  // where the reference view sits on a longer
                                                     // screen: {0.5, 0} keeps it at the bottom
    static constexpr float kMaxShake = 0.3f;         // the strongest shake, world units; backdrops
                                                     // reach this far past the edges

    /// The live camera tagged "MainCamera", else the first live camera; nullptr when there is none.
    /// Transient — do not store.
    static Camera* main();

    /// Screen units → world; z is the camera's z plus screen.z (as far in front).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World → screen units; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World units per screen unit.
    float UnitsPerScreenUnit() const { return 2 * orthographicSize / kReferenceHeight; }
    /// The screen point the camera's position is drawn at, on a screen of `screenSize` units.
    Vector2 ViewCentre(Vector2 screenSize) const;
    /// The world rectangle the current screen shows (the shake aside).
    Rect VisibleWorld() const;

    /// Shakes the picture for `seconds` (real time, so it also plays while paused), up to
    /// `strength` world units off centre (at most kMaxShake), fading out. A new shake replaces a
    /// weaker one.
    void Shake(float seconds, float strength = 0.15f);
    /// Where the picture is pushed by the shake right now (zero when still).
    Vector2 shakeOffset() const;
    bool isShaking() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    double shakeStart_ = 0;   // Time::unscaledTime when the shake began
    float shakeSeconds_ = 0;  // 0: not shaking
    float shakeStrength_ = 0;
};

}  // namespace engine
