// The ball-sort puzzle's scene, "FruitSort".
#pragma once

namespace scenes {

void BuildFruitSortScene();

}  // namespace scenes
