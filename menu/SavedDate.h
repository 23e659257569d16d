// Saved moments ("PandaCounting", "AfterHeartLose", ...) are written in the general date-and-time
// form of the player's culture. A player who changes the phone's language, or a damaged save, can
// leave a text the current culture cannot read; those are read with the other cultures we know,
// and as a last resort taken as "now" and written again, so a clock never stops or crashes.
#pragma once

#include <string>

#include "engine/services/DateTime.h"

namespace game {

/// The current local date and time (the engine's clock).
engine::DateTime Now();
/// Writes `t` under `key` in the current culture's general form.
void WriteSavedDate(const std::string& key, engine::DateTime t);
/// Reads the moment under `key`: the current culture first, then every other known culture and
/// the ISO form. A missing or unreadable text is logged, replaced by now (written back) and now is
/// returned.
engine::DateTime ReadSavedDate(const std::string& key);

}  // namespace game
