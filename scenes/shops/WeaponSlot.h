// A slot of the weapon grid: its locked look (the blade dark, a lock) gives way to the owned look
// once the collection shows that. The packs' slots (weapons 60 and on) never get an unlock
// written, so theirs shows once their pack is bought; weapon 0 is everyone's from the start.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace scenes::shops {

class WeaponSlot : public engine::Behaviour {
public:
    int pack = -1;                            // >= 0: "Pack" + pack holds 1 once bought
    engine::Ref<engine::GameObject> owned;    // the owned look (its button chooses the weapon)
    engine::Ref<engine::GameObject> locked;   // the locked look

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace scenes::shops
