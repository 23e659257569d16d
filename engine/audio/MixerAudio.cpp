/*
 * Plays sounds through SDL_mixer, reached through the library table in mix_. Short clips are
 * decoded into chunks_ and play on mixer channels; long ones are streamed through the single music
 * stream. channels_ mirrors the mixer's channels, recording whose sound each one last started, and
 * musicSource_ does the same for the music. If no device opens, open_ stays false: playback calls
 * return early, while LoadFile still reports lengths from file headers.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipFile.h"
#include "engine/core/Log.h"
#include "engine/core/StderrToLog.h"

namespace engine {

namespace {

// Maps 0..1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudio::MixerAudio(MixerAudioDef def) : def_(def) {
    // Without a device the sound library prints a page of its own complaints; they go to the log
    // file, and the terminal gets the one line below.
    bool started = false, opened = false;
    std::string why;
    {
        StderrToLog quiet;
        mix_ = MixerLibrary::Get(&why);
        if (!mix_) {
            why = "the sound library " + std::string(MixerLibrary::FileName()) + " could not be loaded: " + why;
        } else {
            started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (!started) why = SDL_GetError();
        }
        opened = started && mix_->OpenAudio(def_.frequency, MIX_DEFAULT_FORMAT, 2, def_.bufferSamples) == 0;
        if (started && !opened) {
            // The error text is copied before the subsystem shuts down, as later SDL calls may
            // overwrite it. sdlAudio_ is still false, so the destructor will not quit the
            // subsystem a second time.
            why = SDL_GetError();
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
    if ((mix_->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) LogWarning("audio: no Ogg Vorbis decoder (", SDL_GetError(), ")");
    int freq = 0, channels = 0;
    Uint16 format = 0;
    mix_->QuerySpec(&freq, &format, &channels);
    // Uses the format the device really opened with, which is also the format chunks are converted
    // to. For example, 44100 Hz, 2 channels and 16 bits give 176400 bytes per second.
    bytesPerSecond_ = freq * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    const int allocated = mix_->AllocateChannels(std::max(1, def_.channels));
    // Sized by what the mixer granted, so an index into channels_ is always a valid mixer channel.
    channels_.assign(size_t(allocated), Channel{});
    open_ = true;
}

// Order matters: playback halts before its samples are freed, and chunks and streams are freed
// while the mixer is still open. Left to the members' own destruction, they would go after
// CloseAudio.
MixerAudio::~MixerAudio() {
    if (open_) {
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
        chunks_.clear();
        streams_.clear();
        mix_->CloseAudio();
        mix_->Quit();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<float> MixerAudio::LoadFile(const std::string& name, const std::string& path) {
    if (!open_) return AudioBackend::LoadFile(name, path);
    paths_[name] = path;
    // Long clips are music: streamed when played, so they cost neither start-up time nor memory.
    if (auto header = ClipFile::ReadLength(path); header && *header >= def_.streamFromSeconds) return header;
    // The final 1 makes the mixer close the file handle itself, even when decoding fails.
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        LogWarning("audio: cannot decode ", path, " (", SDL_GetError(), "); it plays nothing");
        paths_.erase(name);
        return std::nullopt;
    }
    chunks_[name].reset(chunk);
    // Length of the decoded samples: 88200 bytes at 176400 bytes per second is 0.5 s.
    return bytesPerSecond_ > 0 ? float(double(chunk->alen) / bytesPerSecond_) : 0.f;
}

// Halts everything first, because channels and music read from the memory freed here. The
// channels_ entries are left alone; SetContentRoot has already cleared them through StopAll.
void MixerAudio::UnloadAll() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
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
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(path->second.c_str(), "rb"), 1);
    if (!chunk) {
        LogWarning("audio: cannot decode ", path->second, " (", SDL_GetError(), "); it plays nothing");
        // Forgetting the path makes later requests give up at the lookup above, without another
        // decode or warning.
        paths_.erase(path);
        return nullptr;
    }
    chunks_[clip].reset(chunk);
    return chunk;
}

// LoadedLength never loads anything, so Play calls Load before asking this.
bool MixerAudio::Streams(const std::string& clip) const {
    auto length = LoadedLength(clip);
    return length && *length >= def_.streamFromSeconds && paths_.count(clip) != 0;
}

// Returns the first idle channel, otherwise the non-looping sound with the lowest order, main
// sounds included. With a loop at order 7 and others at 9 and 12, the one at 9 is chosen. Returns
// -1 when loops fill every channel, which is logged only once.
int MixerAudio::PickChannel() {
    int oldest = -1;
    for (int i = 0; i < int(channels_.size()); ++i) {
        if (!mix_->Playing(i)) return i;
        if (!channels_[size_t(i)].loop && (oldest < 0 || channels_[size_t(i)].order < channels_[size_t(oldest)].order))
            oldest = i;
    }
    if (oldest < 0 && !warnedBusy_) {
        Log("audio: all ", channels_.size(), " mixer channels hold loops; a sound was dropped");
        warnedBusy_ = true;
    }
    return oldest;  // the oldest one-shot makes room; loops are never cut
}

// The channel may still hold the sound PickChannel chose to cut, so it is halted first. The entry
// must be stored before ApplyVolume, which reads it, and the volume is set before playing so the
// sound does not start at the previous one's level.
void MixerAudio::Start(int channel, Mix_Chunk* chunk, Channel info) {
    mix_->HaltChannel(channel);
    info.order = nextOrder_++;
    channels_[size_t(channel)] = info;
    ApplyVolume(channel);
    mix_->PlayChannelTimed(channel, chunk, info.loop ? -1 : 0, -1);
}

void MixerAudio::ApplyVolume(int channel) {
    mix_->Volume(channel, MixVolume(Effective(channels_[size_t(channel)].volume)));
}

void MixerAudio::PlayOneShot(AudioSourceId source, const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = PickChannel();
    if (ch >= 0) Start(ch, chunk, Channel{source, false, false, volume, 0});
}

// Leaves the source's one-shots sounding, so Play replaces only the main sound.
void MixerAudio::StopMain(AudioSourceId source) {
    for (int i = 0; i < int(channels_.size()); ++i) {
        Channel& c = channels_[size_t(i)];
        if (c.source == source && c.main) {
            if (mix_->Playing(i)) mix_->HaltChannel(i);
            c = Channel{};
        }
    }
    if (musicSource_ == source) {
        mix_->HaltMusic();
        musicSource_.reset();
    }
}

void MixerAudio::Play(AudioSourceId source, const std::string& clip, float volume, bool loop) {
    // Loading comes before StopMain, so a clip with no usable file leaves the current main sound
    // playing.
    if (!open_ || !Load(clip)) return;
    StopMain(source);
    if (Streams(clip)) {
        auto& stream = streams_[clip];
        if (!stream) stream.reset(mix_->LoadMUS(paths_[clip].c_str()));
        if (!stream) {
            LogWarning("audio: cannot stream ", paths_[clip], " (", SDL_GetError(), "); it plays nothing");
            streams_.erase(clip);
            return;
        }
        // There is one music stream: a new piece of music takes over from the one before.
        musicSource_ = source;
        musicVolume_ = volume;
        mix_->VolumeMusic(MixVolume(Effective(volume)));
        // Music counts plays, so 1 is once; channels count repeats, so Start passes 0 for once. In
        // both, -1 loops forever.
        mix_->PlayMusic(stream.get(), loop ? -1 : 1);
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
        // An entry with order 0 counts as empty, here as in IsPlaying and SetSourceVolume.
        if (c.source == source && c.order != 0) {
            if (mix_->Playing(i)) mix_->HaltChannel(i);
            c = Channel{};
        }
    }
    if (musicSource_ == source) {
        mix_->HaltMusic();
        musicSource_.reset();
    }
}

bool MixerAudio::IsPlaying(AudioSourceId source) const {
    if (!open_) return false;
    for (int i = 0; i < int(channels_.size()); ++i) {
        const Channel& c = channels_[size_t(i)];
        // Entries are not cleared when a sound ends by itself, so the mixer has to be asked too.
        // The same goes for musicSource_ below.
        if (c.source == source && c.main && c.order != 0 && mix_->Playing(i)) return true;
    }
    return musicSource_ == source && mix_->PlayingMusic();
}

// Reaches the main sound only; one-shots keep the volume they started with.
void MixerAudio::SetSourceVolume(AudioSourceId source, float volume) {
    if (!open_) return;
    for (int i = 0; i < int(channels_.size()); ++i) {
        Channel& c = channels_[size_t(i)];
        if (c.source == source && c.main && c.order != 0) {
            // Stored without master volume or mute, so OnMixChanged can work out the level afresh.
            c.volume = volume;
            ApplyVolume(i);
        }
    }
    if (musicSource_ == source) {
        musicVolume_ = volume;
        mix_->VolumeMusic(MixVolume(Effective(volume)));
    }
}

void MixerAudio::StopAll() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    // Empties the entries but keeps their number. Decoded chunks and opened streams stay ready for
    // the next play.
    channels_.assign(channels_.size(), Channel{});
    musicSource_.reset();
}

// Recomputes from the stored volumes, so unmuting restores each level: 0.8 at master 0.5 is 0.4,
// or 51 of 128.
void MixerAudio::OnMixChanged() {
    if (!open_) return;
    for (int i = 0; i < int(channels_.size()); ++i) ApplyVolume(i);
    mix_->VolumeMusic(MixVolume(Effective(musicVolume_)));
}

}  // namespace engine
