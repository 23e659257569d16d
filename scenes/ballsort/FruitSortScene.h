// The ball-sort puzzle's scene, "FruitSort".
#pragma once

namespace scenes {

class Content;

void BuildFruitSortScene(const Content& content);

}  // namespace scenes
