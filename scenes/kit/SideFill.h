// Carries a full-height picture of the play column on to the sides of a wide screen: copies of a
// quieter picture of the same size (the column's art without its centrepiece, so a sun or a
// pyramid is not seen three times), each the mirror of its neighbour so their edges meet, from
// the picture's edges out to the screen's. A copy with no room has no width, so it is neither
// drawn nor rasterised: a portrait screen pays nothing for it.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

namespace scenes::kit {

class SideFill : public engine::Behaviour {
public:
    static constexpr int kCopies = 3;  // a side; enough for a window four times as wide as tall

    std::vector<engine::Ref<engine::RectTransform>> left, right;  // the copies, nearest first

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
    /// Gives each copy the picture's size where the screen reaches it, else no width.
    void Place();
};

/// Adds the side copies (`side`: the quiet picture, the same size as `picture`'s art) to a
/// picture that spans the play column's full height, and places them for the current screen.
SideFill* AddSideFill(engine::Image* picture, const engine::Sprite& side);

}  // namespace scenes::kit
