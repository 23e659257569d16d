#include "scenes/menu/DailyPageLook.h"

#include "engine/ui/Button.h"

namespace scenes::menu {

using game::Daily_Reward;

namespace {

bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

bool Claimed(const Daily_Reward& d, int i) { return On(d.locks[static_cast<size_t>(i)]); }
bool Waiting(const Daily_Reward& d, int i) { return On(d.claim[static_cast<size_t>(i)]); }
bool Usable(const Daily_Reward& d, int i) {
    const auto& b = d.reward_btn[static_cast<size_t>(i)];
    return b && b->interactable;
}

}  // namespace

DailyPageLook::State DailyPageLook::StateOf(const Daily_Reward& d, int slot) {
    if (slot < 0 || slot >= Daily_Reward::kSlots) return State::Locked;
    if (Claimed(d, slot)) return State::Claimed;
    // The day to open next: the first page that waits for its Claim, else the first open one.
    int next = -1;
    for (int i = 0; i < Daily_Reward::kSlots && next < 0; ++i)
        if (!Claimed(d, i) && Waiting(d, i)) next = i;
    for (int i = 0; i < Daily_Reward::kSlots && next < 0; ++i)
        if (!Claimed(d, i) && Usable(d, i)) next = i;
    if (slot == next) return State::Next;
    return Usable(d, slot) || Waiting(d, slot) ? State::Open : State::Locked;
}

void DailyPageLook::Update() {
    if (!daily) return;
    const State state = StateOf(*daily, slot);
    Show(glow, state == State::Next);
    Show(padlock, state == State::Locked);
    // The badge asks for a video: not on a page whose video has paid already.
    Show(video, (state == State::Open || state == State::Next) && !Waiting(*daily, slot));
}

}  // namespace scenes::menu
