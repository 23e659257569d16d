/*
 * Turns a press of Escape into GameManager's "pause" or "resume" action. The pause panel is tested
 * first, as it alone leads to a resume; another listed panel, or a level already over, swallows
 * the key.
 */
#include "slicing/BackKey.h"

#include "engine/input/Input.h"
#include "slicing/GameManager.h"

namespace game {

namespace {
// A panel under an inactive parent counts as closed.
bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

void BackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (On(gm->GamePausePanel)) {
        gm->BtnAction("resume");
        return;
    }
    for (auto* panel : {&gm->GameFailPanel, &gm->GameCompletePanel, &gm->RateUsPanel, &gm->spiningWheelPanel,
                        &gm->skipLvlPanel, &gm->heart_panel, &gm->rewardPannel, &gm->WatchVideoPanel})
        if (On(*panel)) return;
    if (gm->levelOver()) return;  // between the last cut and the panel: nothing to pause for
    gm->BtnAction("pause");
}

}  // namespace game
