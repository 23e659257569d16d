/*
 * Polls each frame for an active level in the game manager's two sets, copies the sprite of its
 * first non-basket fruit to the counter, then stays idle.
 */
#include "scenes/gameplay/LevelFruitIcon.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/GameManager.h"

namespace scenes::gameplay {

using namespace engine;

void LevelFruitIcon::LateUpdate() {
    if (done_ || !icon) return;
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) return;
    for (const Ref<GameObject>* set : {&gm->Levels, &gm->MapLevels}) {
        if (!*set || !(*set)->activeInHierarchy()) continue;
        for (Transform* level : (*set)->transform()->children()) {
            if (!level->gameObject()->activeSelf()) continue;
            // Latches before the search, so the fruits must already exist when an active level is
            // first seen; later frames don't retry.
            done_ = true;  // a level without fruits (the bonus) keeps the picture it has
            for (auto* fruit : level->gameObject()->GetComponentsInChildren<game::FruitCutHandler>(true)) {
                // Baskets carry a FruitCutHandler too, so their own picture could otherwise be
                // taken.
                if (fruit->isBasket) continue;
                if (auto* sr = fruit->gameObject()->GetComponentInChildren<SpriteRenderer>(true)) {
                    icon->sprite = sr->sprite;
                    return;
                }
            }
        }
    }
}

}  // namespace scenes::gameplay
