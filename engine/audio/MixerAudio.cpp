#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipFile.h"
#include "engine/core/Log.h"
#include "engine/core/StderrToLog.h"

namespace engine {

namespace {

int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudio::MixerAudio(MixerAudioDef def) : def_(def) {
    // Without a device the sound library prints a page of its own complaints; they go to the log
    // file, and the terminal gets the one line below.
    bool started = false, opened = false;
    std::string why;
    {
        StderrToLog quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!started) why = SDL_GetError();
        opened = started && Mix_OpenAudio(def_.frequency, MIX_DEFAULT_FORMAT, 2, def_.bufferSamples) == 0;
        if (started && !opened) {
            why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!opened) {
        LogWarning("audio: no sound device (", why, "); the game carries on silent");
        return;
    }
    sdlAudio_ = true;
    // Ogg support comes from a decoder library loaded here; without it .wav clips still play and
    // the .ogg ones say why they fail when they load.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) LogWarning("audio: no Ogg Vorbis decoder (", Mix_GetError(), ")");
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    bytesPerSecond_ = freq * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    const int allocated = Mix_AllocateChannels(std::max(1, def_.channels));
    channels_.assign(size_t(allocated), Channel{});
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        chunks_.clear();
        streams_.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<float> MixerAudio::LoadFile(const std::string& name, const std::string& path) {
    if (!open_) return AudioBackend::LoadFile(name, path);
    paths_[name] = path;
    // Long clips are music: streamed when played, so they cost neither start-up time nor memory.
    if (auto header = ClipFile::ReadLength(path); header && *header >= def_.streamFromSeconds) return header;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        LogWarning("audio: cannot decode ", path, " (", Mix_GetError(), "); it plays nothing");
        paths_.erase(name);
        return std::nullopt;
    }
    chunks_[name].reset(chunk);
    return bytesPerSecond_ > 0 ? float(double(chunk->alen) / bytesPerSecond_) : 0.f;
}

void MixerAudio::UnloadAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    streams_.clear();
    paths_.clear();
    musicSource_.reset();
}

Mix_Chunk* MixerAudio::Chunk(const std::string& clip) {
    if (!Load(clip)) return nullptr;
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    // A long clip asked for as a short sound: decode it after all, once.
    auto path = paths_.find(clip);
    if (path == paths_.end()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path->second.c_str());
    if (!chunk) {
        LogWarning("audio: cannot decode ", path->second, " (", Mix_GetError(), "); it plays nothing");
        paths_.erase(path);
        return nullptr;
    }
    chunks_[clip].reset(chunk);
    return chunk;
}

bool MixerAudio::Streams(const std::string& clip) const {
    auto length = LoadedLength(clip);
    return length && *length >= def_.streamFromSeconds && paths_.count(clip) != 0;
}

int MixerAudio::PickChannel() {
    int oldest = -1;
    for (int i = 0; i < int(channels_.size()); ++i) {
        if (!Mix_Playing(i)) return i;
        if (!channels_[size_t(i)].loop && (oldest < 0 || channels_[size_t(i)].order < channels_[size_t(oldest)].order))
            oldest = i;
    }
    if (oldest < 0 && !warnedBusy_) {
        Log("audio: all ", channels_.size(), " mixer channels hold loops; a sound was dropped");
        warnedBusy_ = true;
    }
    return oldest;  // the oldest one-shot makes room; loops are never cut
}

void MixerAudio::Start(int channel, Mix_Chunk* chunk, Channel info) {
    Mix_HaltChannel(channel);
    info.order = nextOrder_++;
    channels_[size_t(channel)] = info;
    ApplyVolume(channel);
    Mix_PlayChannel(channel, chunk, info.loop ? -1 : 0);
}

void MixerAudio::ApplyVolume(int channel) {
    Mix_Volume(channel, MixVolume(Effective(channels_[size_t(channel)].volume)));
}

void MixerAudio::PlayOneShot(AudioSourceId source, const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = PickChannel();
    if (ch >= 0) Start(ch, chunk, Channel{source, false, false, volume, 0});
}

void MixerAudio::StopMain(AudioSourceId source) {
    for (int i = 0; i < int(channels_.size()); ++i) {
        Channel& c = channels_[size_t(i)];
        if (c.source == source && c.main) {
            if (Mix_Playing(i)) Mix_HaltChannel(i);
            c = Channel{};
        }
    }
    if (musicSource_ == source) {
        Mix_HaltMusic();
        musicSource_.reset();
    }
}

void MixerAudio::Play(AudioSourceId source, const std::string& clip, float volume, bool loop) {
    if (!open_ || !Load(clip)) return;
    StopMain(source);
    if (Streams(clip)) {
        auto& stream = streams_[clip];
        if (!stream) stream.reset(Mix_LoadMUS(paths_[clip].c_str()));
        if (!stream) {
            LogWarning("audio: cannot stream ", paths_[clip], " (", Mix_GetError(), "); it plays nothing");
            streams_.erase(clip);
            return;
        }
        // There is one music stream: a new piece of music takes over from the one before.
        musicSource_ = source;
        musicVolume_ = volume;
        Mix_VolumeMusic(MixVolume(Effective(volume)));
        Mix_PlayMusic(stream.get(), loop ? -1 : 1);
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = PickChannel();
    if (ch >= 0) Start(ch, chunk, Channel{source, true, loop, volume, 0});
}

void MixerAudio::Stop(AudioSourceId source) {
    if (!open_) return;
    for (int i = 0; i < int(channels_.size()); ++i) {
        Channel& c = channels_[size_t(i)];
        if (c.source == source && c.order != 0) {
            if (Mix_Playing(i)) Mix_HaltChannel(i);
            c = Channel{};
        }
    }
    if (musicSource_ == source) {
        Mix_HaltMusic();
        musicSource_.reset();
    }
}

bool MixerAudio::IsPlaying(AudioSourceId source) const {
    if (!open_) return false;
    for (int i = 0; i < int(channels_.size()); ++i) {
        const Channel& c = channels_[size_t(i)];
        if (c.source == source && c.main && c.order != 0 && Mix_Playing(i)) return true;
    }
    return musicSource_ == source && Mix_PlayingMusic();
}

void MixerAudio::SetSourceVolume(AudioSourceId source, float volume) {
    if (!open_) return;
    for (int i = 0; i < int(channels_.size()); ++i) {
        Channel& c = channels_[size_t(i)];
        if (c.source == source && c.main && c.order != 0) {
            c.volume = volume;
            ApplyVolume(i);
        }
    }
    if (musicSource_ == source) {
        musicVolume_ = volume;
        Mix_VolumeMusic(MixVolume(Effective(volume)));
    }
}

void MixerAudio::StopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    channels_.assign(channels_.size(), Channel{});
    musicSource_.reset();
}

void MixerAudio::OnMixChanged() {
    if (!open_) return;
    for (int i = 0; i < int(channels_.size()); ++i) ApplyVolume(i);
    Mix_VolumeMusic(MixVolume(Effective(musicVolume_)));
}

}  // namespace engine
