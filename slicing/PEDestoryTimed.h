// The mark of a particle effect that is removed on a timer (its ObjectTimedDestroyer does the
// removing); it carries no behaviour of its own.
#pragma once

#include "engine/object/Behaviour.h"

namespace game {

class PEDestoryTimed : public engine::Behaviour {};

}  // namespace game
