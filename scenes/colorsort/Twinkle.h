// The sparkle over a finished tube: it bursts in when shown, with the cork's pop, then breathes
// and turns slowly, so the capped tube keeps catching the eye.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"

namespace scenes::colorsort {

class Twinkle : public engine::Behaviour {
public:
    float spin = 40;           // degrees a second
    engine::AudioClip sound;   // played as it bursts in (through the scene's sound service)

    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace scenes::colorsort
