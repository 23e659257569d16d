// The sound service of a scene: plays the scene's clips through its five sources, but only while
// the player's settings allow it. "Sound" and "Music" are read at every call, so a toggle in the
// settings panel is heard (or not) from the very next sound.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace game {

class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> instance;  // the sound service of the scene on screen

    engine::Ref<engine::AudioSource> FruitCutSource;   // cut and swoosh sounds
    engine::Ref<engine::AudioSource> JuicerInSource;   // fruit falling into the juice jug
    engine::Ref<engine::AudioSource> GeneralSource;    // every other one-shot
    engine::Ref<engine::AudioSource> BGSource;         // the scene's music (its clip and loop set by the builder)
    engine::Ref<engine::AudioSource> BalloonBlast;     // balloon bursts

    engine::AudioClip spinWheelClip;    // empty clips play nothing; each scene sets the ones it uses
    engine::AudioClip achivementClip;
    engine::AudioClip cashClip;
    engine::AudioClip cannonClip;
    engine::AudioClip tapToContinue;
    engine::AudioClip popUp;
    engine::AudioClip whoosh;
    engine::AudioClip rewardConfirmed;
    engine::AudioClip cheer_good;
    engine::AudioClip cheer_bad;
    engine::AudioClip complete_bad;
    engine::AudioClip star;

    /// Each scene's sound service takes over as soon as it wakes, before anyone's Start asks for it.
    void Awake() override { instance = SelfRef<SoundManager>(); }

    /// One-shot of `clip` through GeneralSource while "Sound" is on.
    void PlayGeneraClip(const engine::AudioClip& clip);
    /// One-shot of `clip` through FruitCutSource while "Sound" is on.
    void PlayFruitCut(const engine::AudioClip& clip);
    /// One-shot of `clip` through JuicerInSource while "Sound" is on.
    void PlayJuicerIn(const engine::AudioClip& clip);
    /// One-shot of `clip` through BalloonBlast while "Sound" is on.
    void PlayBalloonClip(const engine::AudioClip& clip);
    /// Starts BGSource's own clip (a play, not a one-shot) while "Music" is on.
    void PlayBGClip();

    void PopUpSound() { PlayGeneraClip(popUp); }
    void RewardConfirmed() { PlayGeneraClip(rewardConfirmed); }
    void Swoosh() { PlayFruitCut(whoosh); }
    /// "Good" cheers, "Bad" groans; any other text (even "good") stays silent.
    void CheerSound(const std::string& type);
    void CompleteSound() { PlayGeneraClip(complete_bad); }
    void StarSound() { PlayGeneraClip(star); }

private:
    static bool SoundOn();
    static void OneShot(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip& clip);
};

}  // namespace game
