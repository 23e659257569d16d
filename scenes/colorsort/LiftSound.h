// The soft lift of a tapped tube: the tube rising is heard as well as seen, as a ball rising in
// ball sort is. It listens to its tube's controller and sounds once each time a lift begins.
#pragma once

#include "colorsort/decider.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace scenes::colorsort {

class LiftSound : public engine::Behaviour {
public:
    engine::AudioClip sound;  // through the scene's sound service, so the Sound setting holds

    void LateUpdate() override {
        auto* tube = gameObject()->GetComponent<game::decider>();
        const bool lifting = tube && tube->moveup;
        if (lifting && !lifting_ && game::SoundManager::instance) game::SoundManager::instance->PlayGeneraClip(sound);
        lifting_ = lifting;
    }

private:
    bool lifting_ = false;
};

}  // namespace scenes::colorsort
