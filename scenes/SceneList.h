// The game's build list: every scene by name and build index, in one place, and the settings the
// scene builders read for this run.
#pragma once

#include <string>

#include "engine/data/DataFile.h"
#include "engine/scene/SceneManager.h"

namespace scenes {

/// Adds every scene of the game to the build list.
void RegisterScenes(engine::SceneManager& manager);
/// The scene a run starts in when no --scene is given.
std::string FirstScene();
/// Hands the run's merged settings to the scene builders (advert keys, links, ...).
void ConfigureRun(const engine::DataFile& settings);
/// The settings handed over by ConfigureRun (empty until then).
const engine::DataFile& RunSettings();

}  // namespace scenes
