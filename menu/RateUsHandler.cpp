/*
 * Lights the stars up to the tapped one and rewires the single action button to match the choice.
 * Four or five stars lead to RateForReal, which opens the store page, saves Rated and hides the
 * panel at once; fewer lead to Thank, which shows a toast and hides the panel a second later
 * without writing Rated.
 */
#include "menu/RateUsHandler.h"

#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

namespace game {

namespace {
constexpr float kDimAlpha = 5.f / 255.f;  // an unchosen star is nearly transparent
}

void RateUsHandler::Start() {
    // Until a star is tapped, the button acts as it does for a high rating.
    if (rateUsBtn) rateUsBtn->onClick.AddListener([self = SelfRef<RateUsHandler>()] {
        if (self) self->RateForReal();
    });
}

void RateUsHandler::SelectStar(int ID) {
    for (auto& s : stars)
        if (s) s->color = engine::Color(1, 1, 1, kDimAlpha);
    // ID counts from 0: a tap on the fourth star passes 3 and lights elements 0 to 3.
    for (int i = 0; i <= ID && i < static_cast<int>(stars.size()); ++i)
        if (auto& s = stars[static_cast<size_t>(i)]) s->color = engine::Color(1, 1, 1, 1);
    if (text) text->text = ID > 2 ? "Tip: Give Us rating on Google Play Store" : "Click on Stars to Give Feedback";
    if (!rateUsBtn) return;
    rateUsBtn->gameObject()->SetActive(true);
    // Drops the listener of Start or of an earlier star, which would otherwise fire too.
    rateUsBtn->onClick.RemoveAllListeners();
    const bool forReal = ID > 2;
    rateUsBtn->onClick.AddListener([self = SelfRef<RateUsHandler>(), forReal] {
        if (!self) return;
        if (forReal) self->RateForReal();
        else self->Thank();
    });
}

void RateUsHandler::RateForReal() {
    if (storeLink.empty()) engine::LogWarning("No store link in the settings (links/store)");
    else if (auto& device = engine::Engine::current().services().device) device->OpenURL(storeLink);
    engine::Prefs::SetInt(keys::Rated, 1);
    gameObject()->SetActive(false);
}

void RateUsHandler::Thank() {
    engine::Toast::Show("Thanks for Feedback", 2, engine::Color::black(), engine::ToastPosition::BottomCenter);
    Invoke([this] { OffPanel(); }, 1, "OffPanel");
}

void RateUsHandler::OffPanel() { gameObject()->SetActive(false); }

}  // namespace game
