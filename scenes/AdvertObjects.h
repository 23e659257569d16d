// The advert gateway and its interstitial notice, made by whichever scene a run starts in: every
// scene builder calls BuildAdvertObjects, and only the first call of a run makes anything. The
// mediation key and the placement identifiers come from the "ads" settings.
#pragma once

#include "engine/data/DataFile.h"

namespace game {
class AdsManager;
}

namespace scenes {

class Content;

/// Makes the gateway and the notice unless the run already has them (placements from the
/// content's settings).
void BuildAdvertObjects(const Content& content);

/// Fills the gateway's key and placement identifiers from `settings` ("ads" object). The key is
/// never written to the log, not even when it is malformed.
void ApplyAdvertSettings(game::AdsManager& ads, const engine::DataFile& settings);

}  // namespace scenes
