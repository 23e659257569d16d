// The ball-sort puzzle's front menu scene, "BallSort": the main panel, its splash, the settings,
// exit, rating and policy panels, the tube style shop, and the loading screen into the puzzle.
#pragma once

namespace scenes {

class Content;

void BuildBallSortScene(const Content& content);

}  // namespace scenes
