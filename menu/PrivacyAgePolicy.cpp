/*
 * Shows the privacy notice on the first start and opens the policy page on request; a saved flag
 * keeps the notice from coming back.
 */
#include "menu/PrivacyAgePolicy.h"

#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"

namespace game {

void PrivacyAgePolicy::Start() {
    if (engine::Prefs::GetInt(keys::PrivacyAge, 0) != 0) return;
    if (PrivacyPanel) PrivacyPanel->SetActive(true);
    engine::Prefs::SetInt(keys::PrivacyAge, 1);  // once per install, agreed or not
}

void PrivacyAgePolicy::Privacy() {
    // An empty link is only logged, and the notice stays open either way.
    if (privacyLink.empty()) engine::LogWarning("No privacy link in the settings (links/privacy)");
    else if (auto& device = engine::Engine::current().services().device) device->OpenURL(privacyLink);
}

void PrivacyAgePolicy::Agree(int) {
    if (PrivacyPanel) PrivacyPanel->SetActive(false);
}

}  // namespace game
