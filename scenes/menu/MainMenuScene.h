// The menu scene ("MainMenu", build index 0): where a run starts and where "home" and "shop" of
// every mode lead. It holds the main menu, the level map, the shops, the feature panels, the
// splash and the loading screen.
#pragma once

namespace scenes {

class Content;

/// Builds the "MainMenu" scene (the scene list's builder) from the run's content.
void BuildMainMenuScene(const Content& content);

}  // namespace scenes
