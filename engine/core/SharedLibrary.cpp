/*
 * Loads a library through SDL and keeps the first failure as text, so a failed load or one missing
 * function is enough to turn ok() false, and the destructor then unloads whatever was loaded.
 */
#include "engine/core/SharedLibrary.h"

#include <SDL.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName) {
    handle_ = SDL_LoadObject(fileName);
    if (!handle_) why_ = SDL_GetError();
}

std::string SharedLibrary::FileNameOf(const std::string& name) {
#if defined(_WIN32)
    return name + ".dll";
#elif defined(__APPLE__)
    return "lib" + name + "-2.0.0.dylib";
#elif defined(__ANDROID__)
    return "lib" + name + ".so";
#else
    return "lib" + name + "-2.0.so.0";
#endif
}

SharedLibrary::~SharedLibrary() {
    if (handle_ && !ok()) SDL_UnloadObject(handle_);
}

void* SharedLibrary::Lookup(const char* name) {
    if (!handle_) return nullptr;
    void* fn = SDL_LoadFunction(handle_, name);
    // The first reason stays; later misses do not overwrite it.
    if (!fn && why_.empty()) why_ = fileName_ + " has no " + name;
    return fn;
}

}  // namespace engine
