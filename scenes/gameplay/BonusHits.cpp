/*
 * While enabled, turns each fruit-cut event into one fill step on the sibling bonus controller;
 * enabling also hides the listed objects.
 */
#include "scenes/gameplay/BonusHits.h"

#include "slicing/BonusLevelController.h"
#include "slicing/BulletEffect.h"

namespace scenes::gameplay {

void BonusHits::OnEnable() {
    auto bonus = engine::Ref<game::BonusLevelController>(GetComponent<game::BonusLevelController>());
    listener_ = game::BulletEffect::fruitCut.AddListener([bonus] {
        if (bonus) bonus->FillImageOnHit();
    });
    for (auto& go : hideDuringBonus)
        if (go) go->SetActive(false);
}

void BonusHits::OnDisable() {
    if (listener_ != 0) game::BulletEffect::fruitCut.RemoveListener(listener_);
    // Zero means not subscribed, so a second disable removes nothing.
    listener_ = 0;
}

}  // namespace scenes::gameplay
