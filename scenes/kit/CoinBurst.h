// The coins that fly from the wheel to the coin counter after a good blade. Each time the object
// is shown its coins start again from a small spread and fly, one after another, to the counter,
// ringing the cash clip as the first one lands.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/RectTransform.h"

namespace scenes::kit {

class CoinBurst : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> coinsFlying;  // the coin pictures
    engine::Vector2 from{0, 0};   // where they burst out (canvas units, relative to this object)
    engine::Ref<engine::Transform> fromObject;  // set: they burst out where it stands now, `from` aside
    engine::Vector2 to{0, 0};     // the coin counter, relative to this object
    /// Set: they fly to the first of these that is shown, read when the burst shows (a counter
    /// that hangs from the top of a tall screen is not where it is on the reference screen).
    std::vector<engine::Ref<engine::Transform>> toObjects;
    float seconds = 0.45f;        // one coin's flight
    float stagger = 0.06f;        // between two coins
    float hideAfter = 0;          // > 0: the burst hides itself this long after it showed

    void OnEnable() override;
};

}  // namespace scenes::kit
