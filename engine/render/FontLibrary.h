// SDL2_ttf, loaded by its file name instead of linked: on a start whose labels come from the art
// cache the first frame renders no text, so it and the font libraries it brings (FreeType,
// HarfBuzz, GLib, ...) are loaded beside the window being made (app/Game.cpp), not before main.
// Only the functions the game calls are looked up; the types come from <SDL_ttf.h>.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

struct FontLibrary {
    int (*Init)() = nullptr;
    void (*Quit)() = nullptr;
    TTF_Font* (*OpenFontRW)(SDL_RWops* src, int freesrc, int ptsize) = nullptr;
    void (*CloseFont)(TTF_Font* font) = nullptr;
    void (*SetFontOutline)(TTF_Font* font, int outline) = nullptr;
    int (*SizeUTF8)(TTF_Font* font, const char* text, int* w, int* h) = nullptr;
    int (*FontLineSkip)(const TTF_Font* font) = nullptr;
    int (*FontHeight)(const TTF_Font* font) = nullptr;
    SDL_Surface* (*RenderUTF8_Blended)(TTF_Font* font, const char* text, SDL_Color fg) = nullptr;
    const SDL_version* (*Linked_Version)() = nullptr;
    void (*GetFreeTypeVersion)(int* major, int* minor, int* patch) = nullptr;

    /// The library, loaded at the first call (from any thread; another caller meanwhile waits for
    /// it) and kept for the run; nullptr when it cannot be loaded, with `why` saying what was missing.
    static const FontLibrary* Get(std::string* why = nullptr);
    /// The file name it is loaded by on this system.
    static const char* FileName();
};

}  // namespace engine
