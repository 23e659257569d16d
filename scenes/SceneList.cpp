#include "scenes/SceneList.h"

#include "scenes/demo/DemoScene.h"
#include "scenes/gameplay/GameplayScene.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& manager, std::shared_ptr<const Content> content) {
    // Until the menu exists, the engine demo stands at the head of the list.
    manager.Add("Demo", 0, [content] { BuildDemoScene(*content); });
    manager.Add("Gameplay", 1, [content] { BuildGameplayScene(*content); });
}

void RegisterScenes(engine::SceneManager& manager) { RegisterScenes(manager, Content::Load(PULPWHEEL_CONTENT_DIR)); }

// The fruit game is where a run starts until the menu exists; "home" leads to the demo, whose
// Play button leads back.
std::string FirstScene() { return "Gameplay"; }

}  // namespace scenes
