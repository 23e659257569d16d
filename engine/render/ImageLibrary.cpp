/*
 * Looks up SDL2_image functions by symbol name into a table of pointers, which Get obtains through
 * LibraryOnce.
 */
#include "engine/render/ImageLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

void Fill(SharedLibrary& l, ImageLibrary& t) {
    l.Find(t.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
    l.Find(t.SavePNG, "IMG_SavePNG");
    l.Find(t.Linked_Version, "IMG_Linked_Version");
}

using Once = LibraryOnce<ImageLibrary, Fill>;

}  // namespace

const char* ImageLibrary::FileName() {
    // Built once and kept, since callers receive a pointer into this string.
    static const std::string file = SharedLibrary::FileNameOf("SDL2_image");
    return file.c_str();
}

const ImageLibrary* ImageLibrary::Get(std::string* why) { return Once::Get(FileName(), why); }

}  // namespace engine
