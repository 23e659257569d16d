/*
 * Stores moments as culture-formatted text and reads them back even after the culture has changed.
 * ReadSavedDate stops at the first format that parses and falls back to the current moment when
 * none does.
 */
#include "menu/SavedDate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Culture.h"
#include "engine/services/Prefs.h"

namespace game {

namespace {
// Every culture the engine writes; the current one is tried first.
constexpr const char* kKnownCultures[] = {"en-US", "en-GB", "de-DE", "fr-FR", ""};
}  // namespace

engine::DateTime Now() {
    auto& clock = engine::Engine::current().services().clock;
    return clock ? clock->Now() : engine::DateTime();
}

void WriteSavedDate(const std::string& key, engine::DateTime t) {
    engine::Prefs::SetString(key, engine::Culture::current().ToString(t));
}

engine::DateTime ReadSavedDate(const std::string& key) {
    const std::string text = engine::Prefs::GetString(key, "");
    engine::DateTime t;
    if (!text.empty()) {
        // The order matters: 03/04/2024 is 4 March in en-US but 3 April in en-GB, so the likeliest
        // writer is tried first.
        if (engine::Culture::current().TryParse(text, t)) return t;
        for (const char* name : kKnownCultures) {
            auto culture = engine::Culture::TryFromName(name);
            if (culture && culture->TryParse(text, t)) return t;
        }
        if (engine::Culture::TryParseIso(text, t)) return t;
    }
    engine::DateTime now = Now();
    engine::LogWarning("Saved date ", key, ": ", text.empty() ? std::string("missing") : "\"" + text + "\" cannot be read",
                "; counting from now");
    // Without this write every later read would return a fresh now, and a countdown's elapsed time
    // would stay at zero.
    WriteSavedDate(key, now);
    return now;
}

}  // namespace game
