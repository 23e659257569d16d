// The real sound: SDL2_mixer on the audio device. Short clips are decoded once into memory and
// layered on a pool of mixer channels; long main sounds (the music loops) stream from disk, one at a
// time. With no usable device it logs one line and stays silent, exactly like NullAudio.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

/// How the mixer is opened.
struct MixerAudioDef {
    int frequency = 44100;         // output sample rate
    int channels = 32;             // mixer channels: every one-shot and every short loop holds one
    int bufferSamples = 1024;      // device buffer; smaller is snappier but may crackle
    float streamFromSeconds = 6;   // main sounds at least this long stream as music, never decoded
};

class MixerAudio : public AudioBackend {
public:
    /// Opens the device (SDL_AUDIODRIVER picks the driver); on failure logs one line and goes silent.
    explicit MixerAudio(MixerAudioDef def = {});
    ~MixerAudio() override;

    /// Whether a device is open (false: every call is a no-op, as with NullAudio).
    bool isOpen() const { return open_; }
    /// Mixer channels allocated (0 when not open).
    int channelCount() const { return int(channels_.size()); }

    void PlayOneShot(AudioSourceId source, const std::string& clip, float volume) override;
    void Play(AudioSourceId source, const std::string& clip, float volume, bool loop) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    /// Changes the source's main sound; its one-shots are short and keep the volume they began at.
    void SetSourceVolume(AudioSourceId source, float volume) override;
    void StopAll() override;

protected:
    std::optional<float> LoadFile(const std::string& name, const std::string& path) override;
    void OnMixChanged() override;
    void UnloadAll() override;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const { MixerLibrary::Get()->FreeChunk(c); }
    };
    struct MusicFree {
        void operator()(Mix_Music* m) const { MixerLibrary::Get()->FreeMusic(m); }
    };
    struct Channel {
        AudioSourceId source = 0;  // who started what this channel plays
        bool main = false;         // the source's Play sound (not a one-shot)
        bool loop = false;         // never stolen for a new one-shot
        float volume = 1;          // before master volume and mute
        uint64_t order = 0;        // start order, to steal the oldest one-shot when all are busy
    };

    Mix_Chunk* Chunk(const std::string& clip);
    bool Streams(const std::string& clip) const;
    int PickChannel();
    void Start(int channel, Mix_Chunk* chunk, Channel info);
    void StopMain(AudioSourceId source);
    void ApplyVolume(int channel);

    MixerAudioDef def_;
    const MixerLibrary* mix_ = nullptr;  // SDL2_mixer, loaded when the device opens
    bool open_ = false;                  // device open and channels allocated
    bool sdlAudio_ = false;              // we started SDL's audio subsystem and must stop it
    int bytesPerSecond_ = 0;             // of the opened device format, to turn chunk sizes into seconds
    std::vector<Channel> channels_;      // one entry per mixer channel
    uint64_t nextOrder_ = 1;
    bool warnedBusy_ = false;            // "all channels busy" is said once, not per sound
    std::unordered_map<std::string, std::string> paths_;  // clip → file, for lazy decoding and streaming
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;  // decoded clips
    std::unordered_map<std::string, std::unique_ptr<Mix_Music, MusicFree>> streams_; // opened music
    std::optional<AudioSourceId> musicSource_;  // whose main sound the music stream is, if anyone's
    float musicVolume_ = 1;              // the music's own volume, before master and mute
};

}  // namespace engine
