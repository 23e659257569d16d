/*
 * Each enabling puts one randomly drawn candidate on the renderer.
 */
#include "slicing/JuicerCompleteSpriteChanger.h"

#include "engine/services/Random.h"

namespace game {

void JuicerCompleteSpriteChanger::OnEnable() {
    // An empty list must stop here, because the pick indexes it.
    if (!thisRenderer || JuicersSprite.empty()) return;
    int pick = engine::Random::Range(0, static_cast<int>(JuicersSprite.size()));
    thisRenderer->sprite = JuicersSprite[static_cast<size_t>(pick)];
}

}  // namespace game
