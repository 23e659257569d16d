// The "ColorSort" scene: the colour sort puzzle (build index 3).
#pragma once

namespace scenes {

class Content;

void BuildColorSortScene(const Content& content);
/// Reads the puzzle's data as the scene does, so each fault is told at start-up.
void CheckColorSortData(const Content& content);

}  // namespace scenes
