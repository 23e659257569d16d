#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace engine {

AudioSource::AudioSource()
    : sourceId_(static_cast<AudioSourceId>(id().generation) << 32 | static_cast<AudioSourceId>(id().index)) {}

AudioBackend* AudioSource::Backend() {
    return Engine::exists() ? Engine::current().services().audio.get() : nullptr;
}

void AudioSource::Play() {
    AudioBackend* audio = Backend();
    // A disabled source stays quiet, so a hidden panel cannot make noise.
    if (!audio || !clip || !Audible()) return;
    sentVolume_ = EffectiveVolume();
    audio->Play(sourceId_, clip.name, sentVolume_, loop);
    sounding_ = true;
}

void AudioSource::Stop() {
    // A source that never made a sound has nothing to stop (and leaves no noise in recordings).
    if (!sounding_) return;
    sounding_ = false;
    if (AudioBackend* audio = Backend()) audio->Stop(sourceId_);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    AudioBackend* audio = Backend();
    if (!audio || !oneShot || !Audible()) return;
    audio->PlayOneShot(sourceId_, oneShot.name, EffectiveVolume() * volumeScale);
    sounding_ = true;
}

// Enabled on an active object — already true in Awake, before OnEnable, so Awake may Play().
bool AudioSource::Audible() const {
    return enabled() && !destroyPending() && gameObject() && gameObject()->activeInHierarchy();
}

bool AudioSource::isPlaying() const {
    AudioBackend* audio = Backend();
    return audio && audio->IsPlaying(sourceId_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (EffectiveVolume() == sentVolume_) return;
    sentVolume_ = EffectiveVolume();
    if (AudioBackend* audio = Backend()) audio->SetSourceVolume(sourceId_, sentVolume_);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
