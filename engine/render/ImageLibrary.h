// SDL2_image, loaded by its file name instead of linked: on a start whose art comes from the art
// cache the first frame needs none of it, so it and the image libraries it brings (PNG, JPEG, TIFF,
// WebP, ...) are loaded beside the window being made (app/Game.cpp), not
// before main. Only the functions the game calls are looked up; the types come from <SDL_image.h>.
#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

struct ImageLibrary {
    SDL_Surface* (*LoadSizedSVG_RW)(SDL_RWops* src, int width, int height) = nullptr;
    int (*SavePNG)(SDL_Surface* surface, const char* file) = nullptr;
    const SDL_version* (*Linked_Version)() = nullptr;

    /// The library, loaded at the first call (from any thread; another caller meanwhile waits for
    /// it) and kept for the run; nullptr when it cannot be loaded, with `why` saying what was missing.
    static const ImageLibrary* Get(std::string* why = nullptr);
    /// The file name it is loaded by on this system.
    static const char* FileName();
};

}  // namespace engine
