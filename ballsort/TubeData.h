// One tube style of the ball-sort board: the template every tube of a level is made from.
#pragma once

#include "engine/object/Prefab.h"

namespace game {

struct TubeData {
    engine::Prefab tube_Template;  // a tube tagged "Tube": tap outline, walls, floor and its look
};

}  // namespace game
