/*
 * Passes one fixed-length buzz to the device service, and does nothing without an engine or that
 * service.
 */
#include "core/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/services/Device.h"

namespace game {

void Haptics::Vibrate() {
    if (!engine::Engine::exists()) return;
    if (engine::Device* device = engine::Engine::current().services().device.get()) device->Vibrate(kMilliseconds);
}

}  // namespace game
