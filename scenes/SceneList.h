// The game's build list: every scene by name and build index, in one place, each built from the
// run's content.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "scenes/Content.h"

namespace scenes {

/// Adds every scene of the game to the build list; each builder is handed `content`, which lives
/// as long as the list does.
void RegisterScenes(engine::SceneManager& manager, std::shared_ptr<const Content> content);
/// The same with the shipped content (tests, benchmarks, --list-scenes).
void RegisterScenes(engine::SceneManager& manager);
/// The scene a run starts in when no --scene is given.
std::string FirstScene();

}  // namespace scenes
