// The fortune wheel as both scenes show it: the wheel with its four layouts (sharp and blurred
// pictures, prize marks), the ring of bulbs, the pointer and the hub, the coin and diamond
// counters, the won-blade card, the reward bursts and the confetti. The menu's wheel panel and the
// level's spin panel each lay their own buttons around it.
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "scenes/kit/Kit.h"

namespace game {
class FortuneWheel;
}  // namespace game

namespace scenes {

class Content;

namespace menu {

/// Adds a FortuneWheel to `owner` (the panel it lives on) and builds the wheel centred at `centre`
/// of `card`, `size` across, with everything the wheel shows. `content` may be null (built-in
/// prizes, no blade pictures).
game::FortuneWheel* BuildFortuneWheel(engine::GameObject* owner, engine::Transform* card, engine::Vector2 centre, float size,
                                      const Content* content);

}  // namespace menu
}  // namespace scenes
