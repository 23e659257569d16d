// Varies the playback speed of a decoration's animation (its animator's float "Speed") with a
// pattern drawn when it starts: back and forth, one way, smooth noise, a ramp that holds, or a
// jitter; the swing grows a little every fifteen levels, so later levels feel livelier.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"

namespace game {

enum class AnimType { PingPong = 0, Loop = 1, PingPongOneWay = 2, perlinNoise = 3, clamp = 4, LerpUnclamped = 5 };

class AnimatorSpeedController : public engine::Behaviour {
public:
    float speedRange = 1;                 // base amplitude (set in the scene)
    float Speed = 0;                      // rate; speedRange at start
    AnimType type = AnimType::PingPong;   // drawn at start
    engine::Ref<engine::Animator> thisAnimator;
    float temp = 0;                       // running phase (LerpUnclamped: the last draw)

    void Start() override;
    void Update() override;

    /// t run back and forth between 0 and n (t mod 2n, mirrored above n); 0 for n <= 0.
    static float PingPong(float t, float n);
    /// Two-dimensional gradient noise, from 0 to 1, smooth in both inputs.
    static float PerlinNoise(float x, float y);
};

}  // namespace game
