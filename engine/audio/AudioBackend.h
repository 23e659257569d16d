// Where sounds go: SDL2_mixer in the app, a recorder in tests, nothing when there is no device.
// The backend finds clips by name under <content root>/audio, remembers which loaded, and keeps
// the global volume and mute (the desktop M key); each backend only has to make the noise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

/// Which AudioSource a sound belongs to, so stopping one source never cuts another's sounds.
/// 0 is "no source" (a sound the engine plays for itself).
using AudioSourceId = uint64_t;

class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// The content root (the folder holding audio/, art/ and data/); PULPWHEEL_CONTENT_DIR by default.
    const std::string& contentRoot() const { return contentRoot_; }
    /// Points clip lookups at another root (an installed game, a test folder); forgets loaded clips.
    void SetContentRoot(std::string root);
    /// The folder clips are read from: <content root>/audio.
    std::string audioDir() const;

    /// Makes the clip `name` ready and returns its length in seconds, or nullopt when there is no
    /// usable file — logged once, naming the file; such a clip plays nothing.
    std::optional<float> Load(const std::string& name);

    /// Plays `clip` once on top of whatever `source` is already playing.
    virtual void PlayOneShot(AudioSourceId source, const std::string& clip, float volume) = 0;
    /// Makes `clip` the main sound of `source` (replacing the one before), once or looping.
    virtual void Play(AudioSourceId source, const std::string& clip, float volume, bool loop) = 0;
    /// Stops everything `source` plays, its main sound and its one-shots.
    virtual void Stop(AudioSourceId source) = 0;
    /// Whether the main sound of `source` (from Play) is still sounding.
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    /// Changes the volume of what `source` plays now and later (0..1).
    virtual void SetSourceVolume(AudioSourceId source, float volume) = 0;
    /// Stops every sound of every source.
    virtual void StopAll() = 0;

    /// Silences everything without stopping it, so music picks up where it is when unmuted.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }
    void ToggleMute() { SetMuted(!muted_); }
    /// Scales every sound (0..1).
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    /// What a sound of volume `v` really plays at after master volume and mute.
    float Effective(float v) const;

protected:
    /// Prepares a found file (decode it, say); returns its length, or nullopt when it cannot be used
    /// (logging why). The default reads the length from the header and decodes nothing.
    virtual std::optional<float> LoadFile(const std::string& name, const std::string& path);
    /// Master volume or mute changed: apply Effective() to what is sounding.
    virtual void OnMixChanged() {}
    /// Drops whatever LoadFile prepared (the content root changed).
    virtual void UnloadAll() {}
    /// The length Load found for `name`, or nullopt when it was not loaded or is missing.
    std::optional<float> LoadedLength(const std::string& name) const;

private:
    std::string contentRoot_;
    std::unordered_map<std::string, std::optional<float>> clips_;  // name → length, nullopt if missing
    float masterVolume_ = 1;  // global scale, set from the player's settings
    bool muted_ = false;      // global mute
};

/// Plays nothing (no sound device); clips still load so their lengths are known.
class NullAudio : public AudioBackend {
public:
    void PlayOneShot(AudioSourceId, const std::string&, float) override {}
    void Play(AudioSourceId, const std::string&, float, bool) override {}
    void Stop(AudioSourceId) override {}
    bool IsPlaying(AudioSourceId) const override { return false; }
    void SetSourceVolume(AudioSourceId, float) override {}
    void StopAll() override {}
};

}  // namespace engine
