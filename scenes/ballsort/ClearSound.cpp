/*
 * Plays the star sound as the component starts, silently skipping without a SoundManager.
 */
#include "scenes/ballsort/ClearSound.h"

#include "core/SoundManager.h"

namespace scenes::ballsort {

void ClearSound::Start() {
    if (game::SoundManager::instance) game::SoundManager::instance->StarSound();
}

}  // namespace scenes::ballsort
