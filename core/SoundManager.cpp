/*
 * Checks a saved setting before each sound and then hands it to an audio source. The one-shot
 * methods share OneShot, which tests Sound, while PlayBGClip tests Music itself; a missing source
 * is skipped silently.
 */
#include "core/SoundManager.h"

#include "core/SaveKeys.h"
#include "engine/services/Prefs.h"

namespace game {

using engine::Prefs;

// Only an exact 1 means on: a tampered value switches sound off rather than on.
bool SoundManager::SoundOn() { return Prefs::GetInt(keys::Sound, 1) == 1; }

void SoundManager::OneShot(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip& clip) {
    if (!SoundOn()) return;
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(clip);
}

void SoundManager::PlayGeneraClip(const engine::AudioClip& clip) { OneShot(GeneralSource, clip); }
void SoundManager::PlayFruitCut(const engine::AudioClip& clip) { OneShot(FruitCutSource, clip); }
void SoundManager::PlayJuicerIn(const engine::AudioClip& clip) { OneShot(JuicerInSource, clip); }
void SoundManager::PlayBalloonClip(const engine::AudioClip& clip) { OneShot(BalloonBlast, clip); }

void SoundManager::PlayBGClip() {
    // Music is tested only when playback starts, so this check does not silence a clip that is
    // already playing.
    if (Prefs::GetInt(keys::Music, 1) != 1) return;
    if (engine::AudioSource* s = BGSource.get()) s->Play();
}

void SoundManager::CheerSound(const std::string& type) {
    if (type == "Good") PlayGeneraClip(cheer_good);
    else if (type == "Bad") PlayGeneraClip(cheer_bad);
}

}  // namespace game
