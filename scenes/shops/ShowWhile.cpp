/*
 * Switches each listed object to match the test; an unset test counts as false and hides them.
 */
#include "scenes/shops/ShowWhile.h"

namespace scenes::shops {

void ShowWhile::LateUpdate() {
    const bool on = when && when();
    for (const auto& go : shown)
        if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace scenes::shops
