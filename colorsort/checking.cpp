/*
 * Settles a level once the tubes' reports add up: pays, stops the tubes' counting, then hands over
 * to ColorManager.
 */
#include "colorsort/checking.h"

#include "colorsort/ColorManager.h"
#include "colorsort/decider.h"
#include "core/Wallet.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"

namespace game {

void checking::Start() {
    if (winpanel) winpanel->SetActive(false);
    if (emoji && !allEmoji.empty())
        emoji->sprite = allEmoji[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allEmoji.size())))];
}

void checking::check() {
    if (nooftesttudes != noofoktesttude) return;
    engine::Log("win win");
    Wallet::AddCoins(kWinCoins);
    // Tubes report only while this is false, so setting it keeps check() from running again and
    // paying twice.
    decider::complete_cond = true;
    Invoke([this] { Complete(); }, kPanelDelay, "Complete");
}

void checking::Complete() {
    if (ColorManager* cm = ColorManager::instance.get()) cm->Complete();
}

}  // namespace game
