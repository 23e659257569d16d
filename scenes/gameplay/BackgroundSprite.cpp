#include "scenes/gameplay/BackgroundSprite.h"

namespace scenes::gameplay {

void BackgroundSprite::LateUpdate() {
    // A plain comparison a frame: the art cache keeps the picture, so nothing is redrawn.
    if (source && target && !(target->sprite == source->sprite)) target->sprite = source->sprite;
}

}  // namespace scenes::gameplay
