/*
 * Turns an Escape press into at most one BtnAction command, chosen by which panel is showing.
 */
#include "scenes/colorsort/ColorSortBackKey.h"

#include "colorsort/ColorManager.h"
#include "colorsort/decider.h"
#include "engine/input/Input.h"

namespace scenes::colorsort {

namespace {
bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

void ColorSortBackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    game::ColorManager* cm = game::ColorManager::instance.get();
    // complete_cond blocks the key even while the win panel is not showing.
    if (!cm || On(cm->completePanel) || game::decider::complete_cond) return;
    // The shop is tested first: with both panels open, one press sends only "shop_off".
    if (On(cm->shopPanel)) cm->BtnAction("shop_off");
    else if (On(cm->pausePanel)) cm->BtnAction("resume");
    else cm->BtnAction("pause");
}

}  // namespace scenes::colorsort
