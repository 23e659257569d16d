/*
 * Both ways on end in a scene load; the level counter is raised before it, so the loaded scene
 * reads the new value.
 */
#include "colorsort/ui.h"

#include "core/SaveKeys.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"

namespace game {

void ui::nextlevel() {
    engine::Prefs::AddInt(keys::Color_Level, 1);
    engine::SceneManager::LoadScene(kSceneIndex);
}

void ui::restartlevel() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex()); }

}  // namespace game
