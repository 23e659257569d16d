#include "slicing/JuicerController.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "slicing/GameManager.h"

namespace game {

using engine::GameObject;
using engine::Prefs;

namespace {

constexpr float kCompleteShowTime = 3.f;  // how long the finished jug is shown

void Restart(const engine::Ref<GameObject>& effect) {
    // Off and on again, so a splash that is still playing starts over from its first drop.
    if (GameObject* go = effect.get()) {
        go->SetActive(false);
        go->SetActive(true);
    }
}

}  // namespace

void JuicerController::Start() {
    int juicer = Prefs::GetInt(keys::SelectedJuicer, 0);
    size_t count = std::min(JugSprites.size(), juicerFluidAll.size());
    if (juicer < 0 || static_cast<size_t>(juicer) >= count) {
        // An edited save or a juicer this build does not have: the first juicer is always there.
        engine::LogWarning("SelectedJuicer ", juicer, " names no juicer (0 to ", count == 0 ? 0 : count - 1, "); showing 0");
        juicer = 0;
    }
    size_t index = static_cast<size_t>(juicer);
    if (JugRenderer && index < JugSprites.size()) JugRenderer->sprite = JugSprites[index];
    JuicerFluidFill = index < juicerFluidAll.size() ? juicerFluidAll[index] : engine::Ref<GameObject>();
    fillAmount = 0;
}

void JuicerController::FluidFillUp(int colorIndex) {
    GameObject* stack = JuicerFluidFill.get();
    if (!stack || fillAmount >= stack->transform()->childCount()) return;  // full: the portion is dropped

    GameObject* layer = stack->transform()->GetChild(fillAmount)->gameObject();
    layer->SetActive(true);
    bool known = colorIndex >= 0 && static_cast<size_t>(colorIndex) < JuiceColors.size();
    if (!known) engine::LogWarning("JuicerController: no juice colour for colour index ", colorIndex, "; the layer keeps its own");
    if (auto* sr = layer->GetComponent<engine::SpriteRenderer>(); sr && known)
        sr->color = JuiceColors[static_cast<size_t>(colorIndex)];
    if (colorIndex >= 0 && static_cast<size_t>(colorIndex) < FruiteInEffect.size())
        Restart(FruiteInEffect[static_cast<size_t>(colorIndex)]);

    fillAmount += 1;
    GameManager* gm = GameManager::instance.get();
    // A portion that fills the jug after the level was already lost finishes no juice: the level
    // ends once, and the finished jug belongs to the win.
    bool overBefore = gm && gm->levelOver();
    if (gm) gm->UpdateFruits(fillAmount);
    if (SoundManager::instance) SoundManager::instance->PlayJuicerIn(FruitAddClip);
    if (gm && fillAmount == gm->levelFruits && !overBefore) JuiceCompleteAnim();
}

void JuicerController::JuiceCompleteAnim() { StartSequence(CompleteSequence()); }

void JuicerController::OnDestroy() {
    // Leaving the level ("next" a second after the win) must not lose a juice that was finished.
    if (completionPending_ > 0) CountJuices(completionPending_);
    completionPending_ = 0;
}

void JuicerController::CountJuices(int n) {
    Prefs::AddInt(keys::JuicesCount, n);
}

engine::Sequence JuicerController::CompleteSequence() {
    if (GameObject* stack = JuicerFluidFill.get())
        for (engine::Transform* layer : stack->transform()->children()) layer->gameObject()->SetActive(false);
    if (!FruiteInEffect.empty()) Restart(FruiteInEffect[0]);
    if (JuiceCompleteAnimObj) JuiceCompleteAnimObj->SetActive(true);
    ++completionPending_;
    co_await engine::Wait(kCompleteShowTime);
    --completionPending_;
    if (JuiceCompleteAnimObj) JuiceCompleteAnimObj->SetActive(false);
    CountJuices(1);
}

}  // namespace game
