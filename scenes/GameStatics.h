// The game's statics that the design asks for (each controller's live `instance`, the launcher's
// `canShoot`, the blade's cut event, ...), reset in one place. Every engine calls the reset when it
// starts, so a run, a test or a benchmark never sees what an earlier engine of the process left.
#pragma once

namespace scenes {

/// Puts every game static back to its starting value. Add a line here for each new one.
void ResetGameStatics();

}  // namespace scenes
