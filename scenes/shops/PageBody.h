// The body of a shop page: square art stretched between the page's top and foot. Where the body is
// no taller than wide it is one picture (the whole body's art), one opaque cover over most of the
// screen, so the renderer leaves what the list's slots and buttons hide of it unfilled; a taller
// body is two halves, each no taller than wide, so every piece is rasterised at the scale of the
// top and the foot and the card's outline has no step at a join. Put it on the body's node; it
// follows the screen's shape.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace scenes::shops {

class PageBody : public engine::Behaviour {
public:
    engine::Ref<engine::Image> upper, lower;  // the halves; the upper one shows the whole body when it fits
    engine::Sprite whole, upperHalf;          // the art of the whole body and of its upper half

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();

private:
    int shown_ = 0;  // 1: one picture, 2: two halves, 0: not placed yet
};

}  // namespace scenes::shops
