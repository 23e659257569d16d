/*
 * Turns a name into a clip value by asking the running engine's audio backend for its length;
 * without a usable file the clip is empty.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip AudioClip::Load(const std::string& name) {
    if (!Engine::exists()) {
        Log("audio: clip '", name, "' loaded with no engine running; it plays nothing");
        return {};
    }
    auto length = Engine::current().services().audio->Load(name);
    return length ? AudioClip(name, *length) : AudioClip();
}

}  // namespace engine
