// Sits on coin animations: their animation events call PlayCoinSound, which rings the cash clip of
// whichever scene's sound service is live, so the animation needs no reference of its own.
#pragma once

#include "engine/object/Behaviour.h"

namespace game {

class CoinSound : public engine::Behaviour {
public:
    /// The live sound service's cashClip through PlayGeneraClip (silent when the scene has none).
    void PlayCoinSound();
};

}  // namespace game
