/*
 * Counts unloads of the active scene only; scenes are compared by address, so dropping another
 * leaves the number alone.
 */
#include "core/SceneVisit.h"

#include "engine/core/Engine.h"

namespace game {

uint64_t SceneVisit::Current() {
    if (!engine::Engine::exists()) return 0;
    return engine::Engine::current().System<SceneVisit>().left_;
}

void SceneVisit::OnSceneUnloading(engine::Scene& scene) {
    if (&scene == &engine::Engine::current().activeScene()) ++left_;
}

}  // namespace game
