// Keeps active only the rows of a scroll view (or the pages of a carousel) that are in its window
// or near it. The window clips the rest anyway; kept active they would cost a walk and a look
// every frame for nothing. Put it on the window (the object with the ScrollRect or Mask).
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/RectTransform.h"

namespace scenes::kit {

class OnlyInView : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> content;  // its children are the rows
    float margin = 120;                          // canvas units beyond the window still kept (a fling one frame ahead shows no gap)

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace scenes::kit
