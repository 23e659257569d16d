// The engine demo: art, text, a button, tweens, a timed sequence, a physics trigger and sounds,
// all in one small scene, to show the engine working before the game's own scenes exist.
#pragma once

namespace scenes {

class Content;

/// Builds the engine demo scene.
void BuildDemoScene(const Content& content);

}  // namespace scenes
