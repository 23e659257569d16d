/*
 * Records the quit, then sets the engine's quitRequested if one exists.
 */
#include "engine/services/Device.h"

#include "engine/core/Engine.h"

namespace engine {

void RecordingDevice::Quit() {
    quitCalled = true;
    if (Engine::exists()) Engine::current().quitRequested = true;
}

}  // namespace engine
