// The chime of a cleared tube: the confetti of a clear carries one, so the burst is heard as well
// as seen (through the scene's sound service, which follows the player's "Sound" setting).
#pragma once

#include "engine/object/Behaviour.h"

namespace scenes::ballsort {

class ClearSound : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace scenes::ballsort
