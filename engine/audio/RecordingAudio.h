// The audio backend of tests: plays nothing, but writes down every play and stop with its clip and
// source, and keeps track of what would be sounding now (a one-shot for its clip's length, a loop
// until stopped), by the engine's real time — sounds do not pause with the time scale.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudio : public AudioBackend {
public:
    enum class Kind { OneShot, Play, Stop };
    struct Event {
        Kind kind = Kind::OneShot;  // what was asked
        std::string clip;           // clip name; empty for Stop
        AudioSourceId source = 0;   // who asked
        float volume = 1;           // the source's volume for this sound (before master and mute)
        bool loop = false;          // Play only: looping
        bool audible = true;        // false when muted or at volume 0
        double time = 0;            // Time::unscaledTime when asked
    };

    void PlayOneShot(AudioSourceId source, const std::string& clip, float volume) override;
    void Play(AudioSourceId source, const std::string& clip, float volume, bool loop) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetSourceVolume(AudioSourceId source, float volume) override;
    void StopAll() override;

    /// Everything asked so far, oldest first (plays of missing clips are not here: nothing played).
    const std::vector<Event>& events() const { return events_; }
    /// How many times `clip` was started, as a one-shot or with Play.
    int PlayCount(const std::string& clip) const;
    bool WasPlayed(const std::string& clip) const { return PlayCount(clip) > 0; }
    /// Whether `clip` would be sounding now, from any source.
    bool IsClipPlaying(const std::string& clip) const;
    /// The clips sounding now, in the order they started (a clip twice if it sounds twice).
    std::vector<std::string> PlayingClips() const;
    /// The volume `source` last set with Play or SetSourceVolume (1 when it never did).
    float SourceVolume(AudioSourceId source) const;
    /// Forgets the events (what is sounding keeps sounding).
    void ClearEvents() { events_.clear(); }

private:
    struct Voice {
        AudioSourceId source = 0;
        std::string clip;
        double endsAt = 0;  // unscaled time; infinity for a loop
        bool main = false;  // the source's Play sound, not a one-shot
    };
    bool Sounding(const Voice& v) const;
    void Record(Kind kind, const std::string& clip, AudioSourceId source, float volume, bool loop);

    std::vector<Event> events_;  // every request, in order
    std::vector<Voice> voices_;  // what was started and not stopped (finished ones are pruned lazily)
    std::unordered_map<AudioSourceId, float> volumes_;  // last volume per source
};

}  // namespace engine
