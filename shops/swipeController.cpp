/*
 * Scrolls the shop's carousel by about one page per arrow press and keeps the dots, buy buttons
 * and arrows in step with the scroll value. A press locks the arrows while a sequence moves the
 * bar in small waits; the sequence then unlocks them, clears the old dots and shows the page
 * PageOf finds.
 */
#include "shops/swipeController.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/ui/Scrollbar.h"
#include "shops/ShopActions.h"

namespace game {

using shop::Show;

int swipeController::PageOf(float v) {
    // Each page's upper edge; the last page takes everything above 0.9.
    constexpr float kEdges[] = {0.05f, 0.145f, 0.288f, 0.43f, 0.573f, 0.715f, 0.9f};
    // A value on an edge stays on the lower page. Ten steps of 0.01425 from 0 end near 0.1425,
    // past 0.05 but under 0.145: page 1.
    int page = 0;
    while (page < 7 && v > kEdges[page]) ++page;
    return page;
}

void swipeController::DotsBtnAction(int ID) {
    if (!canPress) return;
    if (ID == 0 || ID == 1) {
        canPress = false;
        StartSequence(ScrollAnimation(ID == 0 ? "left" : "right"));
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGeneraClip(tick);
}

engine::Sequence swipeController::ScrollAnimation(std::string name) {
    float step = name == "right" ? kStep : name == "left" ? -kStep : 0;
    if (step != 0)
        for (int i = 0; i < kSteps; ++i) {
            if (scrollbar) scrollbar->SetValue(std::clamp(scrollbar->value() + step, 0.f, 1.f));
            co_await engine::Wait(kStepWait);
        }
    canPress = true;
    // Must run before ScrollControl, which shows the new page's dot and would leave the old one
    // lit.
    DotsHandler();
    ScrollControl();
}

void swipeController::DotsHandler() {
    for (size_t i = 0; i < panelsDot.size(); ++i) {
        Show(panelsDot[i], false);
        if (i < buyButtons.size()) Show(buyButtons[i], false);
    }
}

void swipeController::ScrollControl() {
    if (!scrollbar) return;
    int page = PageOf(scrollbar->value());
    Show(leftBtn, page != 0);
    Show(rightBtn, page != 7);
    if (page < static_cast<int>(panelsDot.size())) Show(panelsDot[static_cast<size_t>(page)], true);
    if (page < static_cast<int>(buyButtons.size())) Show(buyButtons[static_cast<size_t>(page)], true);
}

}  // namespace game
