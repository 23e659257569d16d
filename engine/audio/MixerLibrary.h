// SDL2_mixer, loaded when the sound device is first opened instead of when the program starts:
// a run without sound (headless, the bots, the tests) never loads it nor the dozens of decoder
// libraries it brings (about 4 ms and 2.5 MiB of every start). Only the functions the game calls
// are looked up; the types and constants come from <SDL_mixer.h> as usual.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    int (*Init)(int flags) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc) = nullptr;
    Mix_Music* (*LoadMUS)(const char* file) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    void (*FreeMusic)(Mix_Music* music) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*PlayMusic)(Mix_Music* music, int loops) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*HaltMusic)() = nullptr;
    int (*Playing)(int channel) = nullptr;
    int (*PlayingMusic)() = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*VolumeMusic)(int volume) = nullptr;

    /// The library, loaded at the first call and kept for the run; nullptr when it cannot be
    /// loaded, with `why` saying what was missing.
    static const MixerLibrary* Get(std::string* why = nullptr);
    /// The file name it is loaded by on this system.
    static const char* FileName();
};

}  // namespace engine
