// What counts as a hit in the bonus level: every fruit a blade cuts while the bonus level is the
// level in play, one FillImageOnHit each. It also clears the normal levels' counters off the
// display while the bonus runs (its own bar stands there instead).
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace scenes::gameplay {

class BonusHits : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> hideDuringBonus;  // the fruit counter, the block slider, the log's shadow

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t listener_ = 0;
};

}  // namespace scenes::gameplay
