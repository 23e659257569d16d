// Every reader of the game's data files, run once over the content at start-up so a fault in any
// file is told then, and not first when a player reaches the screen that reads it. A mode with
// data files of its own adds its check here.
#include "scenes/Content.h"
#include "scenes/ballsort/BallSortContent.h"
#include "scenes/colorsort/ColorSortScene.h"
#include "scenes/gameplay/GameplayParts.h"
#include "scenes/menu/MenuLinks.h"
#include "scenes/menu/RetentionContent.h"
#include "scenes/shops/ShopContent.h"

namespace scenes {

void CheckContent(const Content& content) {
    gameplay::CheckData(content);  // fruits, levels, juicers, themes, weapons
    content.Table<menu::MenuLinks>();  // the menu's links in settings.json
    content.Table<menu::RetentionContent>();  // the wheel's prizes and the achievements (retention.json)
    content.Table<ballsort::BallSortContent>();  // ballsort.json
    content.Table<ShopContent>();  // what the shops sell: weapons, themes, juicers, gem offers (shop.json)
    CheckColorSortData(content);   // colorsort
}

}  // namespace scenes
