/*
 * Adds the time elapsed since a given moment to the running engine's notes, unless no engine
 * exists or recording is off.
 */
#include "engine/core/FramePhases.h"

#include "engine/core/Engine.h"

namespace engine {

void NotePhase(const char* name, FramePhases::Clock::time_point since) {
    if (!Engine::exists()) return;
    FramePhases& p = Engine::current().phases();
    if (p.enabled) p.Note(name, std::chrono::duration<double, std::milli>(FramePhases::Clock::now() - since).count());
}

}  // namespace engine
