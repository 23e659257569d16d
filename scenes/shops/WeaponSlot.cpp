/*
 * Turns on a bought pack's owned look and keeps the locked look its opposite.
 */
#include "scenes/shops/WeaponSlot.h"

#include "core/SaveKeys.h"
#include "engine/services/Prefs.h"

namespace scenes::shops {

void WeaponSlot::LateUpdate() {
    if (!owned) return;
    if (pack >= 0 && !owned->activeSelf() && engine::Prefs::GetInt(game::keys::ItemKey(game::keys::Pack, pack), 0) == 1)
        owned->SetActive(true);
    // Equal states mean both show or both hide, so the locked look flips.
    if (locked && locked->activeSelf() == owned->activeSelf()) locked->SetActive(!owned->activeSelf());
}

}  // namespace scenes::shops
