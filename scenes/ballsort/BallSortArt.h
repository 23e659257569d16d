// The pictures of the ball-sort puzzle made from its data: a ball of colour c and a tube of a
// style. The board and the tube shop draw the same sprites, so the shop shows what the board gets.
#pragma once

#include "engine/render/Sprite.h"
#include "scenes/ballsort/BallSortContent.h"

namespace scenes::ballsort {

/// A ball of the given colour, with its mark.
engine::Sprite BallSprite(const BallColour& colour);
/// A tube of the given style.
engine::Sprite TubeSprite(const TubeStyle& style);

}  // namespace scenes::ballsort
