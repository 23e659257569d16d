/*
 * The null check lets a coin animation run in a soundless scene.
 */
#include "core/CoinSound.h"

#include "core/SoundManager.h"

namespace game {

void CoinSound::PlayCoinSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGeneraClip(sound->cashClip);
}

}  // namespace game
