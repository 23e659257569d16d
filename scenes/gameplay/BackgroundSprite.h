// Shows the level background at the very back of the world. The level controller picks the
// picture on its BGimage (a canvas image, as it is on every screen of the game), but canvases draw
// over the world, so this world sprite carries whatever picture BGimage holds behind the wheel,
// with the picture's side art (`<art>_side`, when there is one) beside it on a wide screen.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Backdrop.h"
#include "engine/ui/Image.h"

namespace scenes::gameplay {

class BackgroundSprite : public engine::Behaviour {
public:
    engine::Ref<engine::Image> source;           // the controller's BGimage (not drawn itself)
    engine::Ref<engine::Backdrop> target;        // drawn behind everything in the world

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace scenes::gameplay
