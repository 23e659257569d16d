// The fruit-slicing scene ("Gameplay", build index 1): the camera, the world root, the canvas, the
// sound service and the level controller, then the parts of GameplayParts.h in order, all fed
// from the scene's data files.
#pragma once

namespace scenes {

class Content;

/// Builds the "Gameplay" scene (the scene list's builder) from the run's content.
void BuildGameplayScene(const Content& content);

}  // namespace scenes
