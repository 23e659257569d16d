/*
 * Binds the SDL2_ttf functions to a table of pointers by symbol name, with Fill passed to
 * LibraryOnce and Get supplying the file name.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

void Fill(SharedLibrary& l, FontLibrary& t) {
    // The compiler cannot check these names against the library's exports, so each must match
    // exactly.
    l.Find(t.Init, "TTF_Init");
    l.Find(t.Quit, "TTF_Quit");
    l.Find(t.OpenFontRW, "TTF_OpenFontRW");
    l.Find(t.CloseFont, "TTF_CloseFont");
    l.Find(t.SetFontOutline, "TTF_SetFontOutline");
    l.Find(t.SizeUTF8, "TTF_SizeUTF8");
    l.Find(t.FontLineSkip, "TTF_FontLineSkip");
    l.Find(t.FontHeight, "TTF_FontHeight");
    l.Find(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    l.Find(t.Linked_Version, "TTF_Linked_Version");
    l.Find(t.GetFreeTypeVersion, "TTF_GetFreeTypeVersion");
}

using Once = LibraryOnce<FontLibrary, Fill>;

}  // namespace

const char* FontLibrary::FileName() {
    // Static, so the pointer from c_str stays valid after the return.
    static const std::string file = SharedLibrary::FileNameOf("SDL2_ttf");
    return file.c_str();
}

const FontLibrary* FontLibrary::Get(std::string* why) { return Once::Get(FileName(), why); }

}  // namespace engine
