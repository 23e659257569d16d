/*
 * Opens SDL2_mixer at run time and fills a table of function pointers from it. Get runs Load on
 * its first call and hands out the same table from then on. The table is given out only when every
 * symbol was found, so callers need to check the table pointer but not each function.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include "engine/core/SharedLibrary.h"

namespace engine {

const char* MixerLibrary::FileName() {
    // Static, so the pointer from c_str() stays valid after the return.
    static const std::string file = SharedLibrary::FileNameOf("SDL2_mixer");
    return file.c_str();
}

namespace {

struct Loaded {
    MixerLibrary library;
    bool ok = false;
    std::string why;
};

Loaded Load() {
    Loaded out;
    void* handle = SDL_LoadObject(MixerLibrary::FileName());
    if (!handle) {
        out.why = SDL_GetError();
        return out;
    }
    MixerLibrary& m = out.library;
    bool all = true;
    auto find = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(handle, name));
        // Only the first missing name is kept as the reason; later misses leave it alone.
        if (!fn && all) {
            all = false;
            out.why = std::string(MixerLibrary::FileName()) + " has no " + name;
        }
    };
    find(m.Init, "Mix_Init");
    find(m.Quit, "Mix_Quit");
    find(m.OpenAudio, "Mix_OpenAudio");
    find(m.CloseAudio, "Mix_CloseAudio");
    find(m.QuerySpec, "Mix_QuerySpec");
    find(m.AllocateChannels, "Mix_AllocateChannels");
    find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(m.LoadMUS, "Mix_LoadMUS");
    find(m.FreeChunk, "Mix_FreeChunk");
    find(m.FreeMusic, "Mix_FreeMusic");
    find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    find(m.PlayMusic, "Mix_PlayMusic");
    find(m.HaltChannel, "Mix_HaltChannel");
    find(m.HaltMusic, "Mix_HaltMusic");
    find(m.Playing, "Mix_Playing");
    find(m.PlayingMusic, "Mix_PlayingMusic");
    find(m.Volume, "Mix_Volume");
    find(m.VolumeMusic, "Mix_VolumeMusic");
    out.ok = all;
    // The pointers found so far die with the library, but Get hides this table because ok is
    // false.
    if (!all) SDL_UnloadObject(handle);
    return out;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* why) {
    static const Loaded loaded = Load();  // thread-safe, once a run
    // A failed load is not tried again; each later caller is given the same reason.
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine
