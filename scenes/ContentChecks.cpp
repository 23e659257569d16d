// Every reader of the game's data files, run once over the content at start-up so a fault in any
// file is told then, and not first when a player reaches the screen that reads it. A mode with
// data files of its own adds its check here.
#include "scenes/Content.h"
#include "scenes/colorsort/ColorSortScene.h"
#include "scenes/gameplay/GameplayParts.h"

namespace scenes {

void CheckContent(const Content& content) {
    gameplay::CheckData(content);  // fruits, levels, juicers, themes, weapons
    CheckColorSortData(content);   // colorsort
}

}  // namespace scenes
