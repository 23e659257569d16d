// Something in the scene that makes sound: a clip it plays (once or looping) as its main sound,
// and one-shots layered on top. Disabling or destroying it stops what it plays, so a closed panel
// or a finished scene never leaves a loop running.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClip clip;            // the main sound Play() starts
    bool loop = false;         // Play() repeats the clip until Stop()
    float volume = 1;          // 0..1; a change reaches the main sound on the next frame
    bool mute = false;         // silences this source only (music off in the settings, say)
    bool playOnAwake = false;  // Play() as soon as the object is enabled

    AudioSource();

    /// Starts `clip` from the beginning as this source's main sound (replacing what it played).
    void Play();
    /// Stops the main sound and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` on top of what is playing, at volume × `volumeScale`.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    /// Whether the main sound is still playing (one-shots do not count).
    bool isPlaying() const;
    /// This source's id in the audio backend (what RecordingAudio records): its slot and
    /// generation in the engine's object table, so the same scene built in a fresh engine
    /// numbers its sources the same way.
    AudioSourceId sourceId() const { return sourceId_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static AudioBackend* Backend();
    bool Audible() const;
    float EffectiveVolume() const { return mute ? 0.f : volume; }

    AudioSourceId sourceId_ = 0;  // this component's object id: unique in its engine, never reused there
    float sentVolume_ = 1;        // the volume the backend has for the main sound
    bool sounding_ = false;       // played something since the last Stop
};

}  // namespace engine
